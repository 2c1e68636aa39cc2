#pragma once
// Keeps a camera out of the walls: a sphere swept from the point it looks at back to
// where it wants to be stops short of the first wall, and a spot still touching one
// is pulled further in.
#include <cstdint>

#include "engine/core/Math.h"

namespace Utiltiy {

struct CameraClearance {
    static constexpr float kRadius = 0.25f;   // the sphere swept (m)
    static constexpr float kClosest = 0.35f;  // never nearer the look point than this (m)

    // Where the camera may stand on the way from `lookPoint` to `wanted`.
    static vh::Vec3 pull(const vh::Vec3& lookPoint, const vh::Vec3& wanted, std::uint32_t blockMask,
                         float radius = kRadius);
};

}  // namespace Utiltiy
