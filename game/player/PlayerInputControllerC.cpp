/*
 * Handles the player's actions around movement: sleeping, route triggers, food, stamina, jumping
 * and the dodge roll. Timed actions are coroutines that set flags on this component, the status
 * and the motor, wait, and then set them back. Start caches the motor, the sky and the route
 * controller, and Start must run before the actions that use them. Contacts with an Enemy2 object
 * are passed to the attack side through the class-wide EnemyManager::mEnemy.
 */
#include "game/player/PlayerInputControllerC.h"

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Preferences.h"
#include "game/common/Peer.h"
#include "game/common/ProgressKeys.h"
#include "game/kit/BodyAnimationC.h"
#include "game/kit/CharacterMotorC.h"
#include "game/player/AttackTriggerC.h"
#include "game/player/DayNightCycle.h"
#include "game/player/KillFromBehindTarget.h"
#include "game/player/Manager.h"
#include "game/player/NewHealthBarC.h"
#include "game/player/PointsAndDestinations.h"
#include "game/player/StatusC.h"

using vh::GameObject;
using vh::Ref;

// Several actions are registered under their plain names but bound to start methods, so scene data
// can trigger a coroutine like an ordinary method.
VH_REGISTER_COMPONENT(PlayerInputControllerC) {
    c.method("Sleep", &PlayerInputControllerC::Sleep);
    c.method("StaminaRecovery", &PlayerInputControllerC::StaminaRecovery);
    c.method("Eating", &PlayerInputControllerC::startEating);
    c.method("jumping", &PlayerInputControllerC::startJumping);
    c.method("Dasher", &PlayerInputControllerC::startDasher);
    c.method("DodgeRoll", &PlayerInputControllerC::startDodgeRoll);
    c.method("SleepRoutineForChild2", &PlayerInputControllerC::startSleepRoutineForChild2);
}

namespace {

constexpr int kLongSleepQuest = 15;  // the "Quest" marker that picks the long sleep
constexpr float kShortNight = 3;     // s
constexpr float kLongNight = 5;      // s
constexpr float kEatingTime = 1;     // s before the meal counts
constexpr int kMealHealth = 40;
constexpr int kEatingLayer = 1;
constexpr float kJumpWindow = 1;        // s
constexpr float kDodgeMinimum = 25;     // stamina a roll needs
constexpr int kDodgeLayer = 18;         // clip layer of a roll on the clip player
constexpr float kDodgeTime = 0.5f;      // s without control
constexpr float kRecoveryStep = 0.02f;  // taken off the recovery interval per point

// Moves a clip to a layer in the clip list itself, so the change outlives the
// clip player rebuilding its states from that list.
void setClipLayer(vh::Animation& clips, const std::string& clip, int layer) {
    for (std::size_t i = 0; i < clips.clips.size(); ++i) {
        if (clips.clips[i] != clip) continue;
        if (clips.layers.size() <= i) clips.layers.resize(i + 1, 0);
        clips.layers[i] = layer;
        if (vh::AnimationState* s = clips.state(clip)) s->layer = layer;
        return;
    }
    throw vh::MissingReference("clip \"" + clip + "\" on the body model");
}

vh::Animation& clipPlayerOf(const Ref<GameObject>& model) {
    return Ref<vh::Animation>(model.require("mainModel").GetComponent<vh::Animation>())
        .require("the body model's Animation");
}

}  // namespace

void PlayerInputControllerC::describe(vh::Fields& f) {
    f.field("mainModel", mainModel);
    f.field("sprint", sprint);
    f.field("recover", recover);
    f.field("staminaRecover", staminaRecover);
    f.field("useStamina", useStamina);
    f.field("dodging", dodging);
    f.field("chosenFood", chosenFood);
    f.field("alwJump", alwJump);
    f.field("EatingAnim", EatingAnim);
    f.field("maxStamina", maxStamina);
    f.field("stamina", stamina);
    f.field("m_KillButton", m_KillButton);
    f.field("recoverStamina", recoverStamina);
    f.field("useMecanim", useMecanim);
    f.field("dodgeRollSetting.canDodgeRoll", dodgeRollSetting.canDodgeRoll);
    f.field("dodgeRollSetting.staminaUse", dodgeRollSetting.staminaUse);
    f.field("dodgeRollSetting.dodgeForward", dodgeRollSetting.dodgeForward);
    f.field("dodgeRollSetting.dodgeLeft", dodgeRollSetting.dodgeLeft);
    f.field("dodgeRollSetting.dodgeRight", dodgeRollSetting.dodgeRight);
    f.field("dodgeRollSetting.dodgeBack", dodgeRollSetting.dodgeBack);
    f.field("gameManager", gameManager);
}

void PlayerInputControllerC::Start() {
    // A Manager on the same object overrides the gameManager set in the scene.
    if (auto* manager = GetComponent<Manager>()) gameManager = manager->gameManager;
    motor_ = GetComponent<CharacterMotorC>();
    // Every start begins with full stamina, whatever value the field was loaded with.
    stamina = maxStamina;
    // The status component's model is only a fallback for an empty mainModel.
    if (!mainModel) mainModel = status().mainModel.get();
    useMecanim = requirePeer<AttackTriggerC>(gameObject()).useMecanim;
    dayNight_ = firstActiveInScene<DayNightCycle>();
    route_ = gameObject().engine().findObjectOfType<PointsAndDestinations>();
}

void PlayerInputControllerC::Update() {
    // Cleared every frame while frozen, so a direction set elsewhere does not linger in the motor.
    if (status().freeze) motor().inputMoveDirection = vh::Vec3(0);
}

// --- Sleep ---

void PlayerInputControllerC::Sleep() {
    // The quest marker is read at each call: 15 starts the 5 s night that also takes control away,
    // any other value the 3 s night.
    if (vh::Prefs::GetInt(keys::Quest) == kLongSleepQuest)
        StartCoroutine(SleepRoutineForChild1(), "SleepRoutineForChild1");
    else
        StartCoroutine(SleepRoutine(), "SleepRoutine");
}

vh::Routine PlayerInputControllerC::SleepRoutine() {
    switchSky(true);
    co_await vh::seconds(kShortNight);
    switchSky(false);
}

// Control stays off afterwards: the next attack, hit or dodge gives it back.
vh::Routine PlayerInputControllerC::SleepRoutineForChild1() {
    switchSky(true);
    motor().canControl = false;
    co_await vh::seconds(kLongNight);
    switchSky(false);
}

// Has no steps of its own; it gives the long sleep a second name to be started by.
vh::Routine PlayerInputControllerC::SleepRoutineForChild2() { co_await SleepRoutineForChild1(); }

// --- Volumes and contacts ---

void PlayerInputControllerC::OnTriggerEnter(vh::Collider& other) {
    GameObject& volume = other.gameObject();
    if (volume.CompareTag("Trigger")) {
        // Switched off before the route action runs, so the volume is already inactive whatever
        // that action does.
        volume.SetActive(false);
        route_.require("PointsAndDestinations (the route controller)").Action();
    }
    if (volume.name == "Destination") volume.SetActive(false);
    if (volume.CompareTag("Food")) chosenFood = &volume;
}

void PlayerInputControllerC::OnCollisionEnter(const vh::Collision& collision) {
    contact(collision.gameObject.get(), collision.rigidbody.get());
}

void PlayerInputControllerC::OnControllerColliderHit(const vh::ControllerColliderHit& hit) {
    contact(hit.gameObject.get(), hit.rigidbody());
}

// A part of a body (the guardian's solid back) stands for the body it moves with.
void PlayerInputControllerC::contact(GameObject* other, vh::Rigidbody* body) {
    // The object's own tag is tried first; otherwise the owner of the rigidbody is tested. An
    // untagged object without a body is ignored.
    if (other && other->CompareTag("Enemy2"))
        touched(*other);
    else if (body)
        touched(body->gameObject());
}

void PlayerInputControllerC::touched(GameObject& other) {
    // Needed for the rigidbody path, where contact has not looked at the tag yet.
    if (!other.CompareTag("Enemy2")) return;
    EnemyManager::mEnemy = &other;
    m_KillButton->SetActive(true);
}

// --- Eating, jumping, stamina, dodge ---

vh::Routine PlayerInputControllerC::Eating() {
    co_await vh::seconds(kEatingTime);
    vh::Animation& clips = clipPlayerOf(mainModel);
    clips.Stop(EatingAnim);
    setClipLayer(clips, EatingAnim, kEatingLayer);
    // The food may have gone during the wait; the meal still heals.
    if (GameObject* food = chosenFood.get()) gameObject().engine().Destroy(*food);
    NewHealthBarC& bar = requirePeer<NewHealthBarC>(gameObject());
    vh::guarded(&bar, "increaseHealth", [&] { bar.increaseHealth(kMealHealth); });
}

vh::Routine PlayerInputControllerC::jumping() {
    alwJump = true;
    co_await vh::seconds(kJumpWindow);
    alwJump = false;
}

// Costs one point per useStamina seconds, paid after each wait. Sprint is tested only between
// waits, so letting go midway still costs the point being waited for.
vh::Routine PlayerInputControllerC::Dasher() {
    while (sprint) {
        co_await vh::seconds(useStamina);
        stamina = stamina > 0 ? stamina - 1 : 0;
    }
}

// Adds one point per call, so the caller sets the pace through recoverStamina. Reaching the
// maximum ends the recovery and clears the interval.
void PlayerInputControllerC::StaminaRecovery() {
    stamina += 1;
    if (stamina >= maxStamina) {
        stamina = maxStamina;
        recover = false;
        recoverStamina = 0;
    } else {
        // Derived from staminaRecover each time, so the reduction does not add up: 0.1 gives 0.08
        // after every point.
        recoverStamina = staminaRecover - kRecoveryStep;
    }
}

// The clip name is taken by value so that the coroutine owns its copy.
vh::Routine PlayerInputControllerC::DodgeRoll(std::string anim) {
    // Exactly 25 stamina is enough. The dodging flag keeps a second roll from starting, and
    // paying, during the first.
    if (stamina < kDodgeMinimum || dodging) co_return;
    if (useMecanim) {
        Ref<BodyAnimationC>(GetComponent<BodyAnimationC>())
            .require("BodyAnimationC")
            .AttackAnimation(anim);
    } else {
        // The clip is prepared before any state changes: setClipLayer throws on an unknown clip,
        // and at that point no stamina is spent and control is still on.
        vh::Animation& clips = clipPlayerOf(mainModel);
        setClipLayer(clips, anim, kDodgeLayer);
        clips.Play(anim);
    }
    dodging = true;
    stamina -= static_cast<float>(dodgeRollSetting.staminaUse);
    // Set for the same 0.5 s in which the motor is without control, and cleared when the roll
    // ends.
    status().dodge = true;
    motor().canControl = false;
    co_await vh::seconds(kDodgeTime);
    status().dodge = false;
    // The roll has spent stamina, so recovery is switched on, with the interval reset to 0 below.
    recover = true;
    // Set without checking who took control away, which is how a roll also ends the loss of
    // control left by the long sleep.
    motor().canControl = true;
    dodging = false;
    recoverStamina = 0;
}

// --- Collaborators ---

StatusC& PlayerInputControllerC::status() { return requirePeer<StatusC>(gameObject()); }

CharacterMotorC& PlayerInputControllerC::motor() { return motor_.require("the character motor"); }

// A switch the sleep asks for runs as the lighting's own operation, as a call by name would.
void PlayerInputControllerC::switchSky(bool night) {
    DayNightCycle& sky = dayNight_.require("DayNight (the day/night controller)");
    vh::guarded(&sky, night ? "startNight" : "startDay",
                [&] { night ? sky.startNight() : sky.startDay(); });
}
