/*
 * Turns an object towards the closest "Enemy" by searching at intervals, not by tracking. Update
 * watches the game clock, FindEnemy turns the transform and shows or hides the arrow, and between
 * searches the heading stays put.
 */
#include "game/adversaries/lookAt.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace Pemrik {

VH_REGISTER_COMPONENT(lookAt) { c.method("FindEnemy", &lookAt::FindEnemy); }

void lookAt::describe(vh::Fields& f) {
    f.field("arrow", arrow);
    f.field("nextFire", nextFire);
}

void lookAt::Update() {
    // After a late start the searches run on consecutive frames until caught up.
    if (vh::Time::time() >= nextFire) {
        // Adding the interval instead of storing the current time keeps a steady beat: a search
        // due at 3 but run at 3.02 is followed by one at 4.
        nextFire += kSearchInterval;
        FindEnemy();
    }
}

void lookAt::FindEnemy() {
    vh::GameObject* enemy = FindClosestByTag("Enemy");
    if (enemy) transform().LookAt(enemy->transform());
    arrow.require("arrow").SetActive(enemy != nullptr);
}

vh::GameObject* lookAt::FindClosestByTag(const std::string& tag) const {
    const vh::Vec3 here = transform().position();
    vh::GameObject* closest = nullptr;
    float best = 0;
    for (vh::GameObject* candidate : gameObject().engine().findAllWithTag(tag)) {
        const vh::Vec3 offset = candidate->transform().position() - here;
        // Squared lengths sort as real distances do, which saves the square root.
        const float d = glm::dot(offset, offset);
        if (!closest || d < best) {
            closest = candidate;
            best = d;
        }
    }
    return closest;
}

}  // namespace Pemrik
