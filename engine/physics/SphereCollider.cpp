/*
 * Turns a sphere collider's local centre and radius into a world-space shape, and exposes the
 * radius as a described field.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"

namespace vh {

ColliderGeometry SphereCollider::computeGeometry(const Vec3& position, const Quat& rotation,
                                                 const Vec3& scale) const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Sphere;
    g.position = position + rotation * (center * scale);
    g.rotation = rotation;
    const Vec3 s = glm::abs(scale);
    // Absolute values keep mirrored scales from producing a negative radius: 0.5 under scale (1,
    // -3, 2) gives 1.5.
    g.radius = std::abs(radius) * std::max({s.x, s.y, s.z});
    return g;
}

void SphereCollider::describe(Fields& f) {
    Collider::describe(f);
    f.field("radius", radius);
}

VH_REGISTER_COMPONENT(SphereCollider) {}

}  // namespace vh
