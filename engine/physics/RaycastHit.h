#pragma once
// What a ray or line cast found.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vh {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vec3 point{0};       // where the ray met the surface (world)
    Vec3 normal{0};      // surface normal there, unit length
    float distance = 0;  // from the ray's origin (units)
    Ref<Collider> collider;

    // The transform of the collider's object; null once the collider is gone.
    Transform* transform() const;
    // The body the collider belongs to, or null.
    Rigidbody* rigidbody() const;
};

}  // namespace vh
