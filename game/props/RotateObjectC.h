#pragma once
// A prop that spins about its own axes at a steady rate (degrees per second).
#include "engine/core/Component.h"

class RotateObjectC : public vh::Component {
    VH_COMPONENT(RotateObjectC)

public:
    float rotateX = 0;  // degrees per second about its own x
    float rotateY = 5;
    float rotateZ = 0;

    void describe(vh::Fields& f) override;
    void Update() override;
};
