/*
 * Looks up the collider reference at each call, so both accessors return null once it no longer
 * yields a collider.
 */
#include "engine/physics/ControllerColliderHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace vh {

Transform* ControllerColliderHit::transform() const {
    Collider* c = collider.get();
    return c ? &c->transform() : nullptr;
}

Rigidbody* ControllerColliderHit::rigidbody() const {
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

}  // namespace vh
