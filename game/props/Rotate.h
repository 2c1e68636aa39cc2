#pragma once
// A prop that turns about the vertical at 100 degrees per second, keeping the
// tilt it was placed with.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Rotate : public vh::Component {
    VH_COMPONENT(Rotate)

public:
    static constexpr float kDegreesPerSecond = 100;

    void Start() override;
    void Update() override;

private:
    vh::Vec3 angles_{0};  // Euler angles, yaw advanced every frame
};
