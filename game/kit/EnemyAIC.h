#pragma once
// The role-playing kit's enemy AI, reduced to what the game relies on: a follow
// state, a detection radius and the target it follows. An idle or patrolling
// enemy that finds a collider tagged "Player" within `detectRange` starts moving
// after it, and goes idle again once that target is out of range or gone. While
// Pausing it leaves the character alone: another mover (the chaser) has taken
// over and hands the state back when it is done.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kit/AIState.h"

namespace vh {
class Collider;
}

class EnemyAIC : public vh::Component {
    VH_COMPONENT(EnemyAIC)

public:
    AIState followState = AIState::Idle;  // Moving = 0, Pausing = 1, Idle = 2, Patrol = 3
    float detectRange = 15;               // radius in which the player is noticed (units)
    vh::Ref<vh::GameObject> followTarget;  // the player being followed

    void describe(vh::Fields& f) override;
    void Update() override;

private:
    // The nearest active collider tagged "Player" within detectRange, or null.
    vh::Collider* nearestPlayer() const;
    bool inRange(const vh::GameObject& target) const;
};
