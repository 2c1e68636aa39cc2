#pragma once
// A contact that began this physics step, as seen from one of its two objects:
// every field names the OTHER side.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vh {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
    Ref<Collider> collider;      // the other collider
    Ref<GameObject> gameObject;  // its object
    Ref<Rigidbody> rigidbody;    // its body; empty when it has none
    Vec3 point{0};               // the deepest contact point (world)
    Vec3 normal{0};              // from the other surface towards this object
    Vec3 relativeVelocity{0};    // this object's velocity minus the other's (units/s)

    Transform* transform() const;
};

}  // namespace vh
