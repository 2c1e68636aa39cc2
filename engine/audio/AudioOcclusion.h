#pragma once
// Whether something solid stands between the listener and an emitter: one ray
// through the physics world. Triggers, characters' movement capsules and the
// emitter's own colliders (its object and children: a door's leaf) do not count.
#include "engine/core/Math.h"

namespace vh {

class GameObject;

class AudioOcclusion {
public:
    static bool blocked(const Vec3& listener, const Vec3& source, const GameObject& emitter);
};

}  // namespace vh
