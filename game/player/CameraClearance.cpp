#include "game/player/CameraClearance.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"

namespace Utiltiy {

vh::Vec3 CameraClearance::pull(const vh::Vec3& lookPoint, const vh::Vec3& wanted,
                               std::uint32_t blockMask, float radius) {
    const vh::Vec3 offset = wanted - lookPoint;
    const float length = glm::length(offset);
    if (blockMask == 0 || length < 1e-4f) return wanted;
    const vh::Vec3 dir = offset / length;
    // The sweep as five rays: the axis and four along the sphere's rim.
    const vh::Vec3 side = std::abs(dir.y) > 0.95f
                              ? vh::Vec3(1, 0, 0)
                              : glm::normalize(glm::cross(dir, vh::Vec3(0, 1, 0)));
    const vh::Vec3 up = glm::cross(side, dir);
    const vh::Vec3 rims[] = {vh::Vec3(0), side * radius, -side * radius, up * radius, -up * radius};
    float reach = length;
    for (const vh::Vec3& rim : rims) {
        vh::RaycastHit hit;
        if (vh::Physics::Raycast(lookPoint + rim, dir, hit, length + radius, blockMask,
                                 vh::QueryTriggerInteraction::Ignore))
            reach = std::min(reach, hit.distance - radius);
    }
    float d = std::clamp(reach, std::min(kClosest, length), length);
    // A spot still inside a wall's reach (a corner the rays slipped past) moves in.
    while (d > kClosest &&
           !vh::Physics::OverlapSphere(lookPoint + dir * d, radius * 0.9f, blockMask,
                                       vh::QueryTriggerInteraction::Ignore)
                .empty())
        d = std::max(kClosest, d - 0.1f);
    return lookPoint + dir * d;
}

}  // namespace Utiltiy
