#pragma once
// Watches the aim-mode key P. The game has a single aim mode so far: switching
// keeps the camera target heights as they are.
#include "engine/core/Component.h"

class SwitchAimModeC : public vh::Component {
    VH_COMPONENT(SwitchAimModeC)

public:
    float targetHeightNormal = 1.6f;   // camera target height while walking (units)
    float targetHeightRayCast = 1.2f;  // camera target height while aiming (units)

    void describe(vh::Fields& f) override;
    void Update() override;

    void SwitchMode();
};
