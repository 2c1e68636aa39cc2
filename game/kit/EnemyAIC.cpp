/*
 * Drives an enemy in two stages each Update: the follow state is settled first from what the
 * physics queries find, then the body slides, walks, swings or idles accordingly. Swing and
 * KnockBack run beside Update as routines and talk to it through the attacking and flinch flags,
 * while Flinch spoils a swing through cancelAttack. Movement goes through step and looping clips
 * through playClip, which remembers the last clip started.
 */
#include "game/kit/EnemyAIC.h"

#include <algorithm>
#include <cstdint>

#include "engine/anim/Animation.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene_data/Instantiate.h"
#include "game/kit/AttackObject.h"
#include "game/kit/Fighter.h"

VH_REGISTER_COMPONENT(EnemyAIC) { c.method("Flinch", &EnemyAIC::Flinch); }

namespace {
// A walker stepping up to its distance ends a hair short of it (the capsule's skin).
constexpr float kReachSlack = 0.1f;
}  // namespace

void EnemyAIC::describe(vh::Fields& f) {
    // The names stand in the order of the AIState values, from Moving = 0 to Patrol = 3.
    f.field("followState", followState, {"Moving", "Pausing", "Idle", "Patrol"});
    f.field("detectRange", detectRange);
    f.field("followTarget", followTarget);
    f.field("sightMask", sightMask);
    f.field("mainModel", mainModel);
    f.field("attackPoint", attackPoint);
    f.field("attackPrefab", attackPrefab);
    f.field("speed", speed);
    f.field("approachDistance", approachDistance);
    f.field("attackCast", attackCast);
    f.field("attackDelay", attackDelay);
    f.field("attackAnimation", attackAnimation);
    f.field("movingAnimation", movingAnimation);
    f.field("idleAnimation", idleAnimation);
    f.field("hurtAnimation", hurtAnimation);
    f.field("stability", stability);
    f.field("flinch", flinch);
    f.field("attacking", attacking);
    f.field("cancelAttack", cancelAttack);
    f.field("knock", knock);
}

void EnemyAIC::Start() {
    if (!mainModel) mainModel = &gameObject();
    if (!attackPoint) attackPoint = &gameObject();
    playClip(idleAnimation, false);
}

void EnemyAIC::Update() {
    switch (followState) {
        case AIState::Idle:
        case AIState::Patrol:
            // The switch to Moving takes effect in this same Update, so the enemy can turn and
            // step at once.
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
        // Nothing here leaves Pausing; another component must set followState again before the
        // enemy can chase.
        case AIState::Pausing:
            break;
    }
    const float dt = vh::Time::deltaTime();
    // This comes after the state switch, so a held fighter still notices and loses players, but it
    // neither slides, walks nor starts a swing.
    if (const auto* s = GetComponent<Fighter>(); s && s->heldStill()) return;
    // The slide takes the place of walking and of new swings until KnockBack clears the flag.
    if (flinch) {
        step(knock * (kKnockSpeed * dt));
        return;
    }
    if (speed <= 0 && attackPrefab.empty()) return;  // the state is all a chaser asks of it
    const vh::GameObject* target = followTarget.get();
    if (followState == AIState::Moving && target) {
        fight(*target);
    } else if (!attacking) {
        playClip(idleAnimation, true);
    }
}

// Faces the target, closes in, and swings once close enough and rested.
void EnemyAIC::fight(const vh::GameObject& target) {
    vh::Vec3 flat = target.transform().position() - transform().position();
    flat.y = 0;
    const float distance = glm::length(flat);
    if (attacking) return;  // a swing holds the fighter where it stands, facing its mark
    if (distance > 0.001f) transform().setForward(flat);
    // With the default 1.6 and the slack of 0.1, a fighter 1.7 units away or nearer swings instead
    // of walking.
    if (distance > approachDistance + kReachSlack) {
        // A fighter that cannot walk still turns to its target and waits for it to come within
        // reach.
        if (speed <= 0) return;
        // At speed 10 and a 0.02 s frame, a target 1.75 units away gives a step of 0.15 rather
        // than 0.2, ending at 1.6.
        const float reach = std::min(speed * vh::Time::deltaTime(), distance - approachDistance);
        step(flat / distance * reach);
        playClip(movingAnimation, true);
        return;
    }
    playClip(idleAnimation, true);
    if (!attackPrefab.empty()) StartCoroutine(Swing(), "Swing");
}

void EnemyAIC::step(const vh::Vec3& displacement) {
    if (auto* capsule = GetComponent<vh::CharacterController>(); capsule && capsule->enabled())
        capsule->Move(displacement);
    else
        transform().setPosition(transform().position() + displacement);
}

// Loops cross-fade once per change; one-shot clips (the swing, the hurt) restart.
void EnemyAIC::playClip(const std::string& clip, bool crossFade) {
    if (clip.empty()) return;
    vh::Animation* clips = mainModel ? mainModel->GetComponent<vh::Animation>() : nullptr;
    if (!clips) return;  // an unanimated fighter fights all the same
    // Callers ask for their loop every frame, and this keeps it from restarting each time. A clip
    // that has stopped is started again.
    if (clip == shownClip_ && clips->IsPlaying(clip)) return;
    shownClip_ = clip;
    if (crossFade)
        clips->CrossFade(clip, kFade);
    else
        clips->Play(clip);
}

vh::Routine EnemyAIC::Swing() {
    attacking = true;
    // Clears a hit left over from before this swing, which would otherwise spoil it.
    cancelAttack = false;
    if (vh::Animation* clips = mainModel->GetComponent<vh::Animation>();
        clips && !attackAnimation.empty()) {
        clips->Rewind(attackAnimation);
        clips->Play(attackAnimation);
        shownClip_ = attackAnimation;
    }
    co_await vh::seconds(attackCast);
    // Only a hit during the wind-up counts. A spoilt swing makes no attack object but still waits
    // out attackDelay, so with the defaults either kind lasts 0.35 + 1.2 = 1.55 s.
    if (!cancelAttack) {
        const vh::Transform& at = attackPoint.require("attackPoint").transform();
        vh::GameObject* made = vh::Instantiate(attackPrefab, at.position(), at.rotation());
        if (!made) throw vh::MissingReference("attackPrefab \"" + attackPrefab + "\"");
        vh::Ref<AttackObject> bullet = made->GetComponent<AttackObject>();
        // The attack values are read now, not when the swing began, so a change during the wind-up
        // counts.
        const Fighter& s = status();
        bullet.require("BulletStatusC on the attack object")
            .Setting(s.attackPower(), s.magicPower(), "Enemy", &gameObject());
    }
    co_await vh::seconds(attackDelay);
    attacking = false;
}

void EnemyAIC::Flinch(vh::Vec3 direction) {
    // A stable fighter leaves before cancelAttack is set, so hits do not spoil its swings either.
    if (stability) return;
    cancelAttack = true;
    // A hit without a direction pushes the fighter backwards from where it faces.
    knock =
        glm::length(direction) > 0 ? direction : transform().TransformDirection(vh::Vec3(0, 0, -1));
    // The slide stays level. The length is not normalized: a flat unit push covers about 6 * 0.2 =
    // 1.2 units, a push of length 2 twice that.
    knock.y = 0;
    StartCoroutine(KnockBack(), "KnockBack");
    if (vh::Animation* clips = mainModel ? mainModel->GetComponent<vh::Animation>() : nullptr;
        clips && !hurtAnimation.empty()) {
        clips->Rewind(hurtAnimation);
        clips->Play(hurtAnimation);
        shownClip_ = hurtAnimation;
    }
}

// A routine cut off before its last line leaves its flag set: attacking would keep fight from ever
// moving or swinging again, and flinch would keep Update sliding.
void EnemyAIC::OnDisable() {
    attacking = false;
    flinch = false;
}

vh::Routine EnemyAIC::KnockBack() {
    flinch = true;
    co_await vh::seconds(kKnockTime);
    flinch = false;
}

// Update treats the Fighter as optional, but a swing that lands needs one for its attack values
// and throws without it.
Fighter& EnemyAIC::status() {
    vh::Ref<Fighter> s = GetComponent<Fighter>();
    return s.require("StatusC (the fighter's status)");
}

vh::Collider* EnemyAIC::nearestPlayer() const {
    const vh::Vec3 here = transform().position();
    vh::Collider* best = nullptr;
    float bestDistance = 0;
    for (vh::Collider* c : vh::Physics::OverlapSphereWithTag(here, detectRange, "Player")) {
        if (!inSight(c->transform().position())) continue;
        const vh::Vec3 offset = c->transform().position() - here;
        // Squared distances are enough for comparing. On a tie the collider found first stays.
        const float d = glm::dot(offset, offset);
        if (!best || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

// Eye to chest: a wall of the mask between them hides the player.
bool EnemyAIC::inSight(const vh::Vec3& point) const {
    if (sightMask == 0) return true;
    const vh::Vec3 eye = transform().position() + vh::Vec3(0, 1, 0);
    return !vh::Physics::Linecast(eye, point + vh::Vec3(0, 0.5f, 0),
                                  static_cast<std::uint32_t>(sightMask),
                                  vh::QueryTriggerInteraction::Ignore);
}

// Sight is not tested here, so a wall hides a player from first notice but does not end a chase.
// The collider must sit on the target object itself, as it does for a target that nearestPlayer
// found.
bool EnemyAIC::inRange(const vh::GameObject& target) const {
    for (vh::Collider* c :
         vh::Physics::OverlapSphereWithTag(transform().position(), detectRange, target.tag))
        if (&c->gameObject() == &target) return true;
    return false;
}
