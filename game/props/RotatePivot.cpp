/*
 * Sets the rotation outright from the sine of game time, so no error builds up and any other
 * rotation of the object is replaced. With neither flag set the object is left alone.
 */
#include "game/props/RotatePivot.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

VH_REGISTER_COMPONENT(RotatePivot) {}

void RotatePivot::describe(vh::Fields& f) {
    f.field("right", right);
    f.field("left", left);
    f.field("rightAngle", rightAngle);
    f.field("leftAngle", leftAngle);
}

void RotatePivot::Update() {
    // Game time in seconds read as radians: one swing every 2π seconds.
    const float swing = std::sin(vh::Time::time());
    // With the default angles this branch runs from -60 to 60 degrees and the other from 140 to
    // 220.
    if (right)
        transform().setRotation(
            vh::vmath::angleAxis(swing * static_cast<float>(rightAngle), vh::vmath::kUp));
    else if (left)
        transform().setRotation(
            vh::vmath::angleAxis(swing * static_cast<float>(leftAngle) + 180, vh::vmath::kUp));
}
