#pragma once
// A prop that turns by a fixed step every frame: the step is per frame, not per
// second, so it spins faster at higher frame rates.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class RotateAroundSelf : public vh::Component {
    VH_COMPONENT(RotateAroundSelf)

public:
    vh::Vec3 dir{0};  // Euler step about its own axes, scaled by speed
    float speed = 0;  // degrees per frame along dir

    void describe(vh::Fields& f) override;
    void Update() override;
};
