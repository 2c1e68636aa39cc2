#pragma once
// When an upright capsule core moving in a straight line first comes within
// reach of another upright core (or a point), in closed form: the gap between
// two upright cores is the distance across, with the gap in height when they do
// not overlap in height, so its square is a quadratic in the fraction moved on
// each of at most three spans.
#include "engine/core/Math.h"

namespace vh {

// Cores [a0, a1] moving by `delta` and [b0, b1] standing, each upright (ends
// above one another, lower end first). Sets `fraction` (0..1) to the first
// moment they are within `reach`; false when they never are in the move.
bool uprightFirstTouch(const Vec3& a0, const Vec3& a1, const Vec3& delta, const Vec3& b0,
                       const Vec3& b1, float reach, float& fraction);

}  // namespace vh
