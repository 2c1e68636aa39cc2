#pragma once
// Turns its object about its own vertical with the touch controls' "Horizontal"
// axis (pushing right turns it left).
#include "engine/core/Component.h"

class CFPPRotate : public vh::Component {
    VH_COMPONENT(CFPPRotate)

public:
    float rotateSpeed = 0;  // degrees per second at full axis

    void describe(vh::Fields& f) override;
    void Update() override;
};
