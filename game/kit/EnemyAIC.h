#pragma once
// The role-playing kit's enemy AI: a follow state, a detection radius and the
// target it follows. An idle or patrolling enemy that finds a collider tagged
// "Player" within `detectRange` starts moving after it, and goes idle again once
// that target is out of range or gone. While Pausing it leaves the character
// alone: another mover (the chaser) has taken over and hands the state back when
// it is done.
//
// A melee fighter also walks up to the target (`speed` above 0) and, within
// `approachDistance`, swings: the attack clip plays, `attackCast` later an attack
// object made from `attackPrefab` appears at the attack point carrying the
// fighter's attack values, and `attackDelay` passes before the next swing. A hit
// from the player knocks it back and spoils a swing still winding up. Without a
// speed or an attack object the AI only keeps its state, as the chaser needs.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/kit/AIState.h"

namespace vh {
class Animation;
class Collider;
}  // namespace vh
class Fighter;

class EnemyAIC : public vh::Component {
    VH_COMPONENT(EnemyAIC)

public:
    AIState followState = AIState::Idle;   // Moving = 0, Pausing = 1, Idle = 2, Patrol = 3
    float detectRange = 15;                // radius in which the player is noticed (units)
    vh::Ref<vh::GameObject> followTarget;  // the player being followed
    int sightMask = 0;  // layers that hide the player from notice (walls); 0: sees through all

    vh::Ref<vh::GameObject> mainModel;    // animated; empty: this object
    vh::Ref<vh::GameObject> attackPoint;  // where attack objects appear; empty: this object
    std::string attackPrefab;             // the attack object of a swing; empty: never swings
    float speed = 0;                      // walking speed (units/s); 0: something else moves it
    float approachDistance = 1.6f;        // stops and swings this close to the target (units)
    float attackCast = 0.35f;             // s from a swing's start to its attack object
    float attackDelay = 1.2f;             // s from the attack object to the next swing
    std::string attackAnimation, movingAnimation, idleAnimation,
        hurtAnimation;          // clips; empty: none
    bool stability = false;     // immune to knock-back
    bool flinch = false;        // the knock-back slide is running
    bool attacking = false;     // a swing is under way
    bool cancelAttack = false;  // a hit spoilt the swing winding up
    vh::Vec3 knock{0};          // knock-back direction (world)

    static constexpr float kKnockSpeed = 6;    // units/s of the knock-back slide
    static constexpr float kKnockTime = 0.2f;  // s
    static constexpr float kFade = 0.2f;       // s of each clip cross-fade

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;  // a swing or slide cut short is over

    // A player's attack object hit this fighter, pushing along `direction`.
    void Flinch(vh::Vec3 direction);

private:
    // The nearest active collider tagged "Player" within detectRange, or null.
    vh::Collider* nearestPlayer() const;
    bool inSight(const vh::Vec3& point) const;
    bool inRange(const vh::GameObject& target) const;
    void fight(const vh::GameObject& target);
    void step(const vh::Vec3& displacement);
    void playClip(const std::string& clip, bool crossFade);
    vh::Routine Swing();
    vh::Routine KnockBack();
    Fighter& status();

    std::string shownClip_;  // the looping clip last started
};
