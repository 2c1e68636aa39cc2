#pragma once
// A thumb that learns how the stick turns into motion. The steering aims the
// stick by the view on the screen, but a view can cut to another camera (the
// garage's) while the player still moves by the chase camera's heading; a
// person notices the player going off at an angle and turns the thumb to
// match. So does this: it compares the way the player went with the way it was
// sent and turns later deflections by the difference.
#include "engine/core/Math.h"

namespace vh::app::bot {

class SteeringTrim {
public:
    // The deflection turned by what has been learned.
    Vec2 apply(Vec2 deflection) const;
    // Called each frame while steering: where the player is, the flat world
    // direction the steering sends him (zero when it sends him nowhere) and the
    // heading of the view (degrees). Only steady stretches teach it: the same aim
    // under a still view, and the same error twice in a row (a door's nudge or a
    // swinging chase camera is not a turned control).
    // A cut to another camera starts the learning afresh.
    void observe(const Vec3& position, const Vec3& intended, const void* view, float viewYaw,
                 double now);
    void forget();

    float offsetDegrees() const;

private:
    float offset_ = 0;  // radians the motion turns beyond what was meant
    bool tracking_ = false;
    Vec3 from_{0};
    Vec3 meant_{0};
    float view_ = 0;
    const void* camera_ = nullptr;
    double since_ = 0;
    bool hasError_ = false;
    float lastError_ = 0;
};

}  // namespace vh::app::bot
