/*
 * Casts a ray from listener to source and reports the first hit that counts as an obstacle.
 */
#include "engine/audio/AudioOcclusion.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace vh {

bool AudioOcclusion::blocked(const Vec3& listener, const Vec3& source, const GameObject& emitter) {
    const Vec3 offset = source - listener;
    const float length = glm::length(offset);
    // Within 5 cm nothing can block; this also keeps the division below away from zero and
    // non-finite lengths.
    if (!std::isfinite(length) || length < 0.05f) return false;
    // All hits are needed, since a wall may stand behind an ignored collider.
    const auto hits = Physics::RaycastAll(listener, offset / length, length, Physics::AllLayers,
                                          QueryTriggerInteraction::Ignore);
    for (const RaycastHit& hit : hits) {
        Collider* c = hit.collider.get();
        if (!c || dynamic_cast<CharacterController*>(c)) continue;
        if (c->gameObject().transform().IsChildOf(emitter.transform())) continue;
        return true;
    }
    return false;
}

}  // namespace vh
