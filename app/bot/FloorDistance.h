#pragma once
// The bot plans on the floor plan: how far two points are apart, height left out.
#include "engine/core/Math.h"

namespace vh::app::bot {

inline float floorDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace vh::app::bot
