/*
 * Update works in two modes, switched by RunningInRange. While it is false, each frame looks for a
 * "Player" collider within noticeRadius and starts escapeRun when one is found; while it is true,
 * Update only moves the capsule along runDirection. The escape routine sets the direction, turns
 * the model, waits and undoes the turn. Flinch works beside this: it stores a knock direction and
 * KnockBack holds the flinch flag for a moment, during which Update adds the slide. Animation goes
 * through either the Animator or the named clips, as useMecanim says.
 */
#include "game/adversaries/WeakAI.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/player/StatusC.h"

VH_REGISTER_COMPONENT(WeakAI) { c.method("Flinch", &WeakAI::Flinch); }

namespace {

constexpr int kHurtClipLayer = 10;  // so a hit plays over the running or idle clip
constexpr float kExtraHurtSight = 3;

// One way to flee: the direction in the object's own frame and the yaw that turns the model to
// match it.
struct Escape {
    vh::Vec3 direction;
    int angle;
};

}  // namespace

void WeakAI::describe(vh::Fields& f) {
    f.field("mainModel", mainModel);
    f.field("attackPoint", attackPoint);
    f.field("detectRange", detectRange);
    f.field("lostSight", lostSight);
    f.field("speed", speed);
    f.field("turnDelay", turnDelay);
    f.field("allowTurn", allowTurn);
    f.field("useMecanim", useMecanim);
    f.field("animator", animator);
    f.field("movingAnimation", movingAnimation);
    f.field("idleAnimation", idleAnimation);
    f.field("hurtAnimation", hurtAnimation);
    f.field("hurtVoice", hurtVoice);
    f.field("flinch", flinch);
    f.field("stability", stability);
    f.field("freeze", freeze);
    f.field("cancelAttack", cancelAttack);
    f.field("followState", followState, {"Moving", "Pausing", "Idle", "Patrol"});
    f.field("followTarget", followTarget);
    f.field("runDirection", runDirection);
    f.field("angle", angle);
    f.field("knock", knock);
    f.field("RunningInRange", RunningInRange);
}

void WeakAI::Start() {
    if (!attackPoint) attackPoint = &gameObject();
    // Must come before the steps below, since the clip player and the animator are both looked up
    // on mainModel.
    if (!mainModel) mainModel = &gameObject();
    status_ = GetComponent<StatusC>();
    // The status component gets the same animation mode and model, so both work on one set-up.
    status().useMecanim = useMecanim;
    status().mainModel = mainModel;
    followState = AIState::Idle;
    if (!useMecanim) {
        clips().Play(idleAnimation);
        if (vh::AnimationState* hurt = clips().state(hurtAnimation)) hurt->layer = kHurtClipLayer;
    } else if (!animator) {
        animator = mainModel->GetComponent<vh::Animator>();
    }
}

void WeakAI::Update() {
    const float dt = vh::Time::deltaTime();
    // Returning here also suspends the search, the knock-back slide and the "hurt" flag until the
    // run is over.
    if (RunningInRange) {
        capsule().Move(transform().TransformDirection(runDirection) * (speed * dt));
        return;
    }
    // Cleared before each search, so it stays empty when no player is in range.
    followTarget.reset();
    for (vh::Collider* c :
         vh::Physics::OverlapSphereWithTag(transform().position(), noticeRadius(), "Player")) {
        followTarget = &c->gameObject();
        // One run at a time: a second one would turn the model twice over.
        StartCoroutine(escapeRun(), "escapeRun");
        break;
    }
    if (useMecanim) animator->SetBool("hurt", flinch);
    // At 6 units/s for 0.2 s the slide covers about 1.2 units.
    if (flinch) capsule().Move(knock * (kKnockSpeed * dt));
}

// A hurt enemy keeps an eye out much farther: 15 + 100 + 3 with the defaults.
float WeakAI::noticeRadius() {
    const StatusC& s = status();
    return s.health < s.maxHealth ? detectRange + lostSight + kExtraHurtSight : detectRange;
}

vh::Routine WeakAI::escapeRun() {
    // Without allowTurn the run goes straight back, and the model turns by the preset angle, 180
    // by default.
    Escape escape{vh::Vec3(0, 0, -1), angle};
    if (allowTurn) {
        // The upper bound is exclusive, so the draw is 0, 1 or 2 and the default case stands for
        // 2.
        switch (vh::Random::range(0, 3)) {
            case 0:
                escape = {vh::Vec3(0, 0, -1), 180};
                break;
            case 1:
                escape = {vh::Vec3(-1, 0, 0), -90};
                break;
            default:
                escape = {vh::Vec3(1, 0, 0), 90};
                break;
        }
    }
    runDirection = escape.direction;
    // Kept in the field because the turn back after the wait reads it again; changing angle during
    // a run would leave the model askew.
    angle = escape.angle;
    RunningInRange = true;
    followState = AIState::Moving;
    turnModel(static_cast<float>(angle));
    if (useMecanim)
        animator->SetBool("run", true);
    else
        clips().CrossFade(movingAnimation, kFade);

    co_await vh::seconds(turnDelay);

    // The opposite turn cancels the first, for example -90 and then +90. Without it the model
    // would drift further round with every escape.
    turnModel(-static_cast<float>(angle));
    if (useMecanim)
        animator->SetBool("run", false);
    else
        clips().CrossFade(idleAnimation, kFade);
    followState = AIState::Idle;
    // Hands control back to the search in Update, so a player who is still near sets off another
    // run.
    RunningInRange = false;
}

void WeakAI::Flinch(vh::Vec3 /*direction*/) {
    // Immunity skips the whole reaction, including the voice and the hurt clip, not just the
    // slide.
    if (stability) return;
    if (!hurtVoice.empty() && status().health > 0) {
        vh::Ref<vh::AudioSource> voice = GetComponent<vh::AudioSource>();
        voice.require("AudioSource (the enemy's sound emitter)").PlayOneShot(hurtVoice);
    }
    cancelAttack = true;
    // Converted to world space at the moment of the hit, so turning during the slide does not bend
    // its path.
    knock = transform().TransformDirection(vh::Vec3(0, 0, -1));
    StartCoroutine(KnockBack(), "KnockBack");
    if (!useMecanim) {
        // Rewound first so that a second hit during the clip shows it from the start again.
        clips().Rewind(hurtAnimation);
        clips().Play(hurtAnimation);
        clips().CrossFade(movingAnimation, kFade);
    }
    followState = AIState::Moving;
}

// Moves nothing itself; it only times the flag that Update reads.
vh::Routine WeakAI::KnockBack() {
    flinch = true;
    co_await vh::seconds(kKnockTime);
    flinch = false;
}

// Adds to the model's present yaw instead of setting it, which is why each turn needs its exact
// opposite later.
void WeakAI::turnModel(float degrees) {
    vh::Transform& model = mainModel->transform();
    model.setLocalEulerAngles(model.localEulerAngles() + vh::Vec3(0, degrees, 0));
}

StatusC& WeakAI::status() { return status_.require("StatusC (the enemy's status)"); }

vh::CharacterController& WeakAI::capsule() {
    vh::Ref<vh::CharacterController> c = GetComponent<vh::CharacterController>();
    return c.require("CharacterController (the enemy's movement capsule)");
}

vh::Animation& WeakAI::clips() {
    vh::Ref<vh::Animation> a = mainModel->GetComponent<vh::Animation>();
    return a.require("Animation (the clip player of mainModel)");
}
