/*
 * Runs the player's combo swings, skill casts, knock-back and kill from behind as coroutines that
 * work together through shared flags. Update turns a held button or key press into a request,
 * which serveRequest passes to AttackCombo; MagicSkill starts castSkill by a path of its own. Both
 * raise isCasting and push nextFire ahead, which keeps Update from starting another swing, and
 * both create their attack object through spawnAttack. KnockBack and MeleeDash only raise a flag
 * for a while; the movement itself happens in Update. Awake has to run first, as it fetches the
 * status and the capsule.
 */
#include "game/player/AttackTriggerC.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/scene_data/Instantiate.h"
#include "game/kit/BodyAnimationC.h"
#include "game/kit/CharacterMotorC.h"
#include "game/player/BulletStatusC.h"
#include "game/player/KillFromBehindTarget.h"
#include "game/player/StatusC.h"

VH_REGISTER_COMPONENT(AttackTriggerC) {
    c.method("StartHitting", &AttackTriggerC::StartHitting);
    c.method("StopHitting", &AttackTriggerC::StopHitting);
    c.method("KillEnemyFromBehind", &AttackTriggerC::KillEnemyFromBehind);
    c.method("Flinch", &AttackTriggerC::Flinch);
    c.method("WhileAttackSet", &AttackTriggerC::WhileAttackSet);
    c.method("MagicSkill", &AttackTriggerC::MagicSkill);
}

namespace {

constexpr int kComboClipLayer = 15;
constexpr int kSkillClipLayer = 16;
constexpr int kKeepLayer = -1;
constexpr float kClipCountLead = 0.3f;     // s taken off the controller's clip count
constexpr float kShortSkillWait = 0.1f;    // s before a skill's object without bulletDelay
constexpr float kKillVoiceWait = 2;        // s into the kill from behind
const vh::Vec3 kBehindOffset(0, 0, 0.5f);  // the player's place at the guardian (world axes)

// True only for an index inside the list whose entry is not empty, so callers treat a short list
// and a blank entry alike.
bool has(const std::vector<std::string>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() &&
           !list[static_cast<std::size_t>(index)].empty();
}

}  // namespace

void AttackTriggerC::describe(vh::Fields& f) {
    f.field("mainModel", mainModel);
    f.field("attackPoint", attackPoint);
    f.field("attackTemplate", attackTemplate);
    f.field("attackPointTemplate", attackPointTemplate);
    f.field("m_KillButton", m_KillButton);
    f.field("hitting", hitting);
    f.field("useMecanim", useMecanim);
    f.field("whileAttack", whileAttack, {"MeleeFwd", "Immobile", "WalkFree"});
    f.field("aimingType", aimingType, {"Normal", "Raycast"});
    f.field("skillTemplates", skillTemplates);
    f.field("freeze", freeze);
    f.field("attackSpeed", attackSpeed);
    f.field("atkDelay1", atkDelay1);
    f.field("skillDelay", skillDelay);
    f.field("bulletDelay", bulletDelay);
    f.field("attackCombo", attackCombo);
    f.field("attackAnimationSpeed", attackAnimationSpeed);
    f.field("skillAnimation", skillAnimation);
    f.field("skillAnimationSpeed", skillAnimationSpeed);
    f.field("manaCost", manaCost);
    f.field("isCasting", isCasting);
    f.field("shoot", shoot);
    f.field("Maincam", Maincam);
    f.field("flinch", flinch);
    f.field("sound.attackComboVoice", sound.attackComboVoice);
    f.field("sound.magicCastVoice", sound.magicCastVoice);
    f.field("sound.hurtVoice", sound.hurtVoice);
    f.field("pet", pet);
    f.field("c", c);
    f.field("conCombo", conCombo);
    f.field("nextFire", nextFire);
    f.field("atkDelay", atkDelay);
    f.field("meleefwd", meleefwd);
    f.field("str", str);
    f.field("matk", matk);
}

void AttackTriggerC::Awake() {
    // This is settled first because StatusC is handed the model below and clips() looks for the
    // clip player on it.
    if (!mainModel) mainModel = &gameObject();
    status_ = GetComponent<StatusC>();
    status().mainModel = mainModel;
    status().useMecanim = useMecanim;
    gameObject().tag = "Player";
    refreshAttack();
    if (!useMecanim) {
        for (const std::string& clip : attackCombo) {
            // The first blank name ends the pass, so clips listed after it keep the layer they
            // had.
            if (clip.empty()) break;
            if (vh::AnimationState* s = clips().state(clip)) s->layer = kComboClipLayer;
        }
    }
    if (!attackPoint) {
        if (attackPointTemplate.empty()) {
            vh::Log::write("Please assign Attack Point");
            // Update returns on freeze before it touches the capsule, which this early return
            // leaves unfetched.
            freeze = true;
            return;
        }
        attackPoint = vh::Instantiate(attackPointTemplate, transform().position(),
                                      transform().rotation(), &transform());
    }
    capsule_ = GetComponent<vh::CharacterController>();
}

void AttackTriggerC::Update() {
    // The gate stands ahead of the flinch branch, so during the pause after a full combo
    // (atkDelay) a knock does not slide the player either.
    if (freeze || atkDelay || vh::Time::timeScale() == 0 || status().freeze) return;
    const float dt = vh::Time::deltaTime();
    // A knock takes the whole frame: no lunge, aiming or request is handled until KnockBack lowers
    // the flag. A held request survives this, as hitting is not cleared here.
    if (flinch) {
        capsule().Move(knock * (kSlideSpeed * dt));
        return;
    }
    if (meleefwd) capsule().Move(transform().forward() * (kLungeSpeed * dt));
    if (aimingType == AimType::Raycast) aim();
    // A held button waits for its turn; a key press not served this frame is gone.
    if (!hitting && !vh::Input::GetKeyDown(vh::KeyCode::F)) return;
    if (vh::Time::time() > nextFire && !isCasting) serveRequest();
}

void AttackTriggerC::serveRequest() {
    // A swing begun within kComboWindow of nextFire carries on with the clip c points to; a later
    // one starts the combo over.
    if (vh::Time::time() > nextFire + kComboWindow) c = 0;
    // Cleared before the empty-list test, so a request that finds no clips is dropped instead of
    // coming back every frame.
    hitting = false;
    if (attackCombo.empty()) return;
    conCombo += 1;
    StartCoroutine(AttackCombo(), "AttackCombo");
}

// Viewport point (0.5, 0.5) is the middle of the view. When the ray hits nothing there is no point
// to look at, so the attack point takes the camera's rotation and fires parallel to the view.
void AttackTriggerC::aim() {
    vh::Ref<vh::Camera> camera = Maincam->GetComponent<vh::Camera>();
    const vh::Ray ray =
        camera.require("Camera on Maincam").ViewportPointToRay(vh::Vec3(0.5f, 0.5f, 0));
    vh::GameObject& point = attackPoint.require("attackPoint");
    vh::RaycastHit hit;
    if (vh::Physics::Raycast(ray, hit))
        point.transform().LookAt(hit.point);
    else
        point.transform().setRotation(Maincam->transform().rotation());
}

// Plays one clip per pending request and creates the attack object atkDelay1 seconds into it.
// While clips remain, it then waits attackSpeed; after the last one it waits for the end pause.
// With three clips and c at 2, c becomes 3, is set back to 0, and atkDelay holds Update still for
// that pause.
vh::Routine AttackTriggerC::AttackCombo() {
    // The weapon arming may have swapped in a shorter list since the last swing.
    if (c >= static_cast<int>(attackCombo.size())) c = 0;
    if (!has(attackCombo, c)) {
        vh::Log::write("Please assign attack animation in Attack Combo");
        // The request is dropped with its swing, so a later press brings one swing, not two.
        conCombo = 0;
        co_return;
    }
    refreshAttack();
    // Raised before the first wait, so Update cannot start a second AttackCombo while this one is
    // suspended.
    isCasting = true;
    if (whileAttack == whileAtk::MeleeFwd) {
        motor().canControl = false;
        // The lunge has a coroutine of its own, so it ends after kLungeTime however long the swing
        // lasts.
        StartCoroutine(MeleeDash(), "MeleeDash");
    } else if (whileAttack == whileAtk::Immobile) {
        motor().canControl = false;
    }
    if (has(sound.attackComboVoice, c))
        voice().PlayOneShot(sound.attackComboVoice[static_cast<std::size_t>(c)]);

    while (conCombo > 0) {
        const float endPause =
            playBody(attackCombo[static_cast<std::size_t>(c)], attackAnimationSpeed, kKeepLayer);
        co_await vh::seconds(atkDelay1);
        c += 1;
        // Counted from the moment of the hit, not from the start of the clip, so atkDelay1 comes
        // on top of attackSpeed.
        nextFire = vh::Time::time() + attackSpeed;
        spawnAttack(attackTemplate, "attackTemplate");
        conCombo -= 1;
        if (c < static_cast<int>(attackCombo.size())) {
            co_await vh::seconds(attackSpeed);
        } else {
            c = 0;
            atkDelay = true;
            co_await vh::seconds(endPause);
            atkDelay = false;
        }
    }
    isCasting = false;
    // Control comes back in every mode; for WalkFree, which did not take it, this changes nothing
    // in the swing itself.
    motor().canControl = true;
}

vh::Routine AttackTriggerC::MeleeDash() {
    meleefwd = true;
    co_await vh::seconds(kLungeTime);
    meleefwd = false;
}

// Starts a clip and returns a number of seconds that the callers use as a wait. The clip player
// gives the clip's length, not adjusted for clipSpeed; the animator route gives its clip count on
// layer 0 less 0.3, so one clip yields 0.7. Speed and layer apply to the clip player only.
float AttackTriggerC::playBody(const std::string& clip, float clipSpeed, int clipLayer) {
    if (useMecanim) {
        BodyAnimationC& b = body();
        b.AttackAnimation(clip);
        return static_cast<float>(b.animator.require("BodyAnimationC.animator")
                                      .GetCurrentAnimatorClipInfoCount(0)) -
               kClipCountLead;
    }
    vh::Animation& player = clips();
    vh::AnimationState* s = player.state(clip);
    if (!s) throw vh::MissingReference("clip \"" + clip + "\" on the clip player of mainModel");
    if (clipLayer != kKeepLayer) s->layer = clipLayer;
    s->speed = clipSpeed;
    // Rewinding first makes a clip that is still running start again from its beginning.
    player.Rewind(clip);
    player.Play(clip);
    return s->length;
}

// Creates the object at the attack point and hands it the attack values, the "Player" tag and this
// object as its source. The text in what only names the setting in the error raised when nothing
// could be created.
void AttackTriggerC::spawnAttack(const std::string& templateName, const char* what) {
    vh::GameObject& point = attackPoint.require("attackPoint");
    vh::GameObject* made =
        vh::Instantiate(templateName, point.transform().position(), point.transform().rotation());
    if (!made) throw vh::MissingReference(what);
    vh::Ref<BulletStatusC> bullet = made->GetComponent<BulletStatusC>();
    bullet.require("BulletStatusC on the attack object")
        .Setting(str, matk, "Player", &gameObject());
}

// Takes copies at the start of a swing or cast, so a status change during one counts from the
// next.
void AttackTriggerC::refreshAttack() {
    str = status().addAtk;
    matk = status().addMatk;
}

void AttackTriggerC::Flinch(vh::Vec3 dir) {
    if (!sound.hurtVoice.empty() && status().health > 0) voice().PlayOneShot(sound.hurtVoice);
    // Stored before KnockBack raises flinch, because Update moves along knock as soon as the flag
    // is up.
    knock = dir;
    StartCoroutine(KnockBack(), "KnockBack");
    // Handing control back at once gives it back after a sleep that took it.
    motor().canControl = false;
    motor().canControl = true;
}

vh::Routine AttackTriggerC::KnockBack() {
    flinch = true;
    co_await vh::seconds(kKnockTime);
    flinch = false;
}

// Takes the plain numbers of whileAtk; a value other than 1 or 2, such as 7, selects MeleeFwd.
void AttackTriggerC::WhileAttackSet(int watk) {
    switch (watk) {
        case 2:
            whileAttack = whileAtk::WalkFree;
            break;
        case 1:
            whileAttack = whileAtk::Immobile;
            break;
        default:
            whileAttack = whileAtk::MeleeFwd;
            break;
    }
}

void AttackTriggerC::KillEnemyFromBehind() {
    m_KillButton->SetActive(false);
    vh::GameObject& enemy =
        EnemyManager::mEnemy.require("EnemyManager.mEnemy (the guardian in contact)");
    vh::Ref<vh::CapsuleCollider> enemyCapsule = enemy.GetComponent<vh::CapsuleCollider>();
    // Switched off before the player is placed half a unit away, where the two bodies would
    // otherwise overlap.
    enemyCapsule.require("CapsuleCollider on the guardian").setEnabled(false);
    // The offset does not turn with the guardian: one at (2, 0, 5) puts the player at (2, 0, 5.5)
    // whichever way it faces, while the rotation is copied from it.
    transform().setPositionAndRotation(enemy.transform().position() + kBehindOffset,
                                       enemy.transform().rotation());
    // The jump writes the transform directly instead of going through the capsule's Move, so
    // physics has to be brought into line with it.
    vh::Physics::SyncTransforms();
    body().animator.require("BodyAnimationC.animator").Play("behind");
    vh::Ref<vh::Animator> enemyAnimator = enemy.GetComponentInChildren<vh::Animator>(true);
    enemyAnimator.require("Animator on the guardian").Play("No");
    vh::Log::write(enemy.name);
    StartCoroutine(KillWait(), "KillWait");
}

vh::Routine AttackTriggerC::KillWait() {
    co_await vh::seconds(kKillVoiceWait);
    if (!sound.hurtVoice.empty()) voice().PlayOneShot(sound.hurtVoice);
}

// The range is checked here because castSkill converts the number to an unsigned index, which
// would turn -1 into a huge one.
void AttackTriggerC::MagicSkill(int skillID) {
    if (skillID < 0 || skillID >= static_cast<int>(skillAnimation.size())) {
        vh::Log::write("AttackTriggerC: there is no skill " + std::to_string(skillID));
        return;
    }
    StartCoroutine(castSkill(skillID), "MagicSkill");
}

vh::Routine AttackTriggerC::castSkill(int skillID) {
    const auto id = static_cast<std::size_t>(skillID);
    if (!has(skillAnimation, skillID)) {
        vh::Log::write("Please assign skill animation in Skill Animation");
        co_return;
    }
    refreshAttack();
    const int cost = id < manaCost.size() ? manaCost[id] : 0;
    // Mana must exceed the cost: with 10 mana a skill costing 9 is cast and one costing 10 is
    // refused. A skill without a cost entry counts as 0. Refusing here, before isCasting and the
    // motor are touched, leaves nothing to undo.
    if (cost >= status().mana || status().silence) co_return;
    if (!sound.magicCastVoice.empty()) voice().PlayOneShot(sound.magicCastVoice);
    isCasting = true;
    motor().canControl = false;
    const float a = playBody(skillAnimation[id], skillAnimationSpeed, kSkillClipLayer);
    nextFire = vh::Time::time() + skillDelay;
    // With bulletDelay the object appears shortly before the clip ends: a 1.2 s clip gives 1.2 -
    // 0.3 = 0.9 s. Otherwise it appears after 0.1 s.
    co_await vh::seconds(bulletDelay ? a - kClipCountLead : kShortSkillWait);
    shoot = true;
    spawnAttack(id < skillTemplates.size() ? skillTemplates[id] : std::string(),
                "skillTemplates entry");
    // This wait starts only after the object exists, so isCasting outlasts the nextFire set above
    // and the player stays rooted through both waits.
    co_await vh::seconds(skillDelay);
    isCasting = false;
    shoot = false;
    motor().canControl = true;
}

StatusC& AttackTriggerC::status() { return status_.require("StatusC (the player's status)"); }

// Looked up on each call, unlike the status and capsule that Awake stores.
CharacterMotorC& AttackTriggerC::motor() {
    vh::Ref<CharacterMotorC> m = GetComponent<CharacterMotorC>();
    return m.require("CharacterMotorC (the player's motor)");
}

vh::CharacterController& AttackTriggerC::capsule() {
    return capsule_.require("CharacterController (the player's movement capsule)");
}

vh::AudioSource& AttackTriggerC::voice() {
    vh::Ref<vh::AudioSource> a = GetComponent<vh::AudioSource>();
    return a.require("AudioSource (the player's sound emitter)");
}

BodyAnimationC& AttackTriggerC::body() {
    vh::Ref<BodyAnimationC> b = GetComponentInChildren<BodyAnimationC>(true);
    return b.require("BodyAnimationC (the player's body animation)");
}

// Searches mainModel, not the player's own object, so the clip player must sit on the model
// itself.
vh::Animation& AttackTriggerC::clips() {
    vh::Ref<vh::Animation> a = mainModel->GetComponent<vh::Animation>();
    return a.require("Animation (the clip player of mainModel)");
}
