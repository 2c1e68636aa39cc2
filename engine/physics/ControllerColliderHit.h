#pragma once
// A bump of a movement capsule, reported to the moving object's components once
// per collider per Move.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vh {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ControllerColliderHit {
    Ref<CharacterController> controller;  // the capsule that moved
    Ref<Collider> collider;               // what it bumped into
    Ref<GameObject> gameObject;           // the collider's object
    Vec3 point{0};                        // contact point (world)
    Vec3 normal{0};                       // surface normal at the contact, towards the capsule
    Vec3 moveDirection{0};                // unit direction of the Move that hit
    float moveLength = 0;                 // how far that Move went (units)

    Transform* transform() const;
    Rigidbody* rigidbody() const;  // the collider's body, or null
};

}  // namespace vh
