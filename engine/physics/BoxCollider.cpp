/*
 * Places a box in the world from its local centre and edge lengths, scaling both before the
 * rotation is applied.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Reflection.h"

namespace vh {

ColliderGeometry BoxCollider::computeGeometry(const Vec3& position, const Quat& rotation,
                                              const Vec3& scale) const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Box;
    g.position = position + rotation * (center * scale);
    g.rotation = rotation;
    // The absolute value keeps a mirrored scale from giving negative halves: size 2 at scale -3
    // gives 3.
    g.halfExtents = glm::abs(size * scale) * 0.5f;
    return g;
}

void BoxCollider::describe(Fields& f) {
    Collider::describe(f);
    f.field("size", size);
}

VH_REGISTER_COMPONENT(BoxCollider) {}

}  // namespace vh
