/*
 * Looks up the other object's transform, or null when its reference is empty.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"

namespace vh {

Transform* Collision::transform() const {
    GameObject* g = gameObject.get();
    return g ? &g->transform() : nullptr;
}

}  // namespace vh
