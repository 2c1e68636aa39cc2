/*
 * Turns a radius, an end-to-end height and an axis into a world-space capsule, stored as a core
 * segment plus a radius.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"

namespace vh {

ColliderGeometry CapsuleCollider::capsule(const Vec3& centre, const Quat& rotation,
                                          const Vec3& scale, int axis, float radius, float height) {
    axis = std::clamp(axis, 0, 2);
    const Vec3 s = glm::abs(scale);
    float radial = 0;
    // The larger scale across the axis wins, which keeps the cross-section round.
    for (int i = 0; i < 3; ++i)
        if (i != axis) radial = std::max(radial, s[i]);
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Capsule;
    g.position = centre;
    Vec3 along(0);
    along[axis] = 1;
    // Turns y, the core's own axis, onto the chosen one before the object's rotation.
    g.rotation = glm::normalize(rotation * vmath::fromToRotation(vmath::kUp, along));
    g.radius = std::abs(radius) * radial;
    // At least two radii long, so halfHeight does not go negative. Radius 0.5 and height 2 along y
    // at scale (1, 3, 2) give radius 1, length 6 and halfHeight 2.
    const float length = std::max(std::abs(height) * s[axis], 2 * g.radius);
    g.halfHeight = length * 0.5f - g.radius;
    return g;
}

ColliderGeometry CapsuleCollider::computeGeometry(const Vec3& position, const Quat& rotation,
                                                  const Vec3& scale) const {
    return capsule(position + rotation * (center * scale), rotation, scale, direction, radius,
                   height);
}

void CapsuleCollider::describe(Fields& f) {
    Collider::describe(f);
    f.field("radius", radius);
    f.field("height", height);
    f.field("direction", direction);
}

VH_REGISTER_COMPONENT(CapsuleCollider) {}

}  // namespace vh
