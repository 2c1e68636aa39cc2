#include "game/kit/EnemyAIC.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

VH_REGISTER_COMPONENT(EnemyAIC) {}

void EnemyAIC::describe(vh::Fields& f) {
    f.field("followState", followState, {"Moving", "Pausing", "Idle", "Patrol"});
    f.field("detectRange", detectRange);
    f.field("followTarget", followTarget);
}

void EnemyAIC::Update() {
    switch (followState) {
        case AIState::Idle:
        case AIState::Patrol:
            if (vh::Collider* player = nearestPlayer()) {
                followTarget = &player->gameObject();
                followState = AIState::Moving;
            }
            break;
        case AIState::Moving: {
            vh::GameObject* target = followTarget.get();
            if (!target || !target->activeInHierarchy() || !inRange(*target)) {
                followTarget.reset();
                followState = AIState::Idle;
            }
            break;
        }
        case AIState::Pausing:
            break;
    }
}

vh::Collider* EnemyAIC::nearestPlayer() const {
    const vh::Vec3 here = transform().position();
    vh::Collider* best = nullptr;
    float bestDistance = 0;
    for (vh::Collider* c : vh::Physics::OverlapSphere(here, detectRange)) {
        if (!c->CompareTag("Player")) continue;
        const vh::Vec3 offset = c->transform().position() - here;
        const float d = glm::dot(offset, offset);
        if (!best || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

bool EnemyAIC::inRange(const vh::GameObject& target) const {
    for (vh::Collider* c : vh::Physics::OverlapSphere(transform().position(), detectRange))
        if (&c->gameObject() == &target) return true;
    return false;
}
