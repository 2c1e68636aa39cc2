/*
 * Turns calls about the running level into lists of steps and carries those steps out on the
 * scene's objects. A set-up call picks its row by number, while the trigger calls pick theirs
 * through LevelState::CurrentLevel; runSteps then feeds the row's steps in order to runStep, which
 * applies the row's member pointers to this object. Update watches for two events that no call
 * announces: the level 6 countdown running out and the level 5 count being reached. The win, the
 * explosion and the camera cuts are coroutines, so their later parts run after the caller has
 * moved on. Level 1 is started by levelStartFirst instead of a step list.
 */
#include "game/levels/LevelManager.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/adversaries/PrincipalMotor.h"
#include "game/adversaries/enemymanager.h"
#include "game/adversaries/hide.h"
#include "game/common/CharacterChoice.h"
#include "game/common/LevelObjectsController.h"
#include "game/common/LevelOutcome.h"
#include "game/common/LevelState.h"
#include "game/common/Peer.h"
#include "game/common/ProgressKeys.h"
#include "game/kit/ThirdPersonInputs.h"
#include "game/levels/LevelPlan.h"
#include "game/levels/LevelStage.h"
#include "game/monetisation/MediationManager.h"
#include "game/player/StatusC.h"
#include "game/props/RotateAroundObject.h"
#include "game/props/RotatePivot.h"

using Utiltiy::LevelState;
using vh::Ref;
using Step = LevelPlan::Step;

// The strings are the names callers bind to, separate from the C++ identifiers, so a renamed
// method has to keep its string or its callers no longer find it.
VH_REGISTER_COMPONENT(LevelManager) {
    c.method("Triggered", &LevelManager::Triggered);
    c.method("TriggerSuccess", &LevelManager::TriggerSuccess);
    c.method("TriggerFail", &LevelManager::TriggerFail);
    c.method("DoorTriggered", &LevelManager::DoorTriggered);
    c.method("TriggeredTwo", &LevelManager::TriggeredTwo);
    c.method("LevelOne", &LevelManager::LevelOne);
    c.method("LevelTwo", &LevelManager::LevelTwo);
    c.method("LevelThree", &LevelManager::LevelThree);
    c.method("LevelFour", &LevelManager::LevelFour);
    c.method("LevelFive", &LevelManager::LevelFive);
    c.method("LevelSix", &LevelManager::LevelSix);
    c.method("LevelSeven", &LevelManager::LevelSeven);
    c.method("LevelEight", &LevelManager::LevelEight);
    c.method("LevelNine", &LevelManager::LevelNine);
    c.method("LevelTen", &LevelManager::LevelTen);
    c.method("Tutorial", &LevelManager::Tutorial);
    c.method("Success", &LevelManager::Success);
    c.method("failwindow", &LevelManager::failwindow);
    c.method("hidePlayerUI", &LevelManager::hidePlayerUI);
    c.method("showPlayerUI", &LevelManager::showPlayerUI);
    c.method("StopPlayer", &LevelManager::StopPlayer);
    c.method("DoorOpening", &LevelManager::DoorOpening);
    c.method("play_final_destsound", &LevelManager::play_final_destsound);
    c.method("play_collision_sound", &LevelManager::play_collision_sound);
    c.method("play_bottle_sound", &LevelManager::play_bottle_sound);
    c.method("play_wood_sound", &LevelManager::play_wood_sound);
    c.method("play_hide_sound", &LevelManager::play_hide_sound);
    c.method("camonoff", &LevelManager::camonoff);
}

namespace {

constexpr float kSuccessDelay = 5;     // banner on screen before the level counts as won (s)
constexpr float kRateUsDelay = 2;      // level 3: the rate-us window after the win (s)
constexpr float kExplosionDelay = 1;   // level 6: from the camera cut to the blast (s)
constexpr float kCameraCutLength = 3;  // both cuts (s)
constexpr int kExplosionDamage = 200;  // to each police character
constexpr int kFireElement = 1;
constexpr float kQuietGameManager = 0.2f;  // the outcome controller's emitter during the win

}  // namespace

// The keys must match the scene's data letter for letter, so uneven spellings such as
// m_l1playerPosition beside m_l2PlayerPosition cannot be tidied on this side alone.
void LevelManager::describe(vh::Fields& f) {
    f.field("tutorialPanel", tutorialPanel);
    f.field("m_l1playerPosition", m_l1playerPosition);
    f.field("m_l2PlayerPosition", m_l2PlayerPosition);
    f.field("m_l3PlayerPosition", m_l3PlayerPosition);
    f.field("m_l4PlayerPosition", m_l4PlayerPosition);
    f.field("m_l5PlayerPosition", m_l5PlayerPosition);
    f.field("m_l6PlayerPosition", m_l6PlayerPosition);
    f.field("m_l7playerPosition", m_l7playerPosition);
    f.field("m_l8playerPosition", m_l8playerPosition);
    f.field("m_l9playerPosition", m_l9playerPosition);
    f.field("m_l10playerPosition", m_l10playerPosition);
    f.field("m_l1Specifics", m_l1Specifics);
    f.field("m_l2Specifics", m_l2Specifics);
    f.field("m_l3Specifics", m_l3Specifics);
    f.field("m_l4Specifics", m_l4Specifics);
    f.field("m_l5Specifics", m_l5Specifics);
    f.field("m_l6Specifics", m_l6Specifics);
    f.field("m_l7Specifics", m_l7Specifics);
    f.field("m_l8Specifics", m_l8Specifics);
    f.field("m_l9Specifics", m_l9Specifics);
    f.field("m_l10Specifics", m_l10Specifics);
    f.field("m_l5Lazer", m_l5Lazer);
    f.field("m_l6Lazer", m_l6Lazer);
    f.field("m_l7Lazer", m_l7Lazer);
    f.field("m_l6Fire", m_l6Fire);
    f.field("m_l6Explosion", m_l6Explosion);
    f.field("m_l6Police", m_l6Police);
    f.field("m_groundPlayer", m_groundPlayer);
    f.field("m_PlayerCamera", m_PlayerCamera);
    f.field("m_Joystick", m_Joystick);
    f.field("playerInputs", playerInputs);
    f.field("m_GameManager", m_GameManager);
    f.field("m_SecondaryHud", m_SecondaryHud);
    f.field("ui_canvas", ui_canvas);
    f.field("Instr", Instr);
    f.field("minimap", minimap);
    f.field("m_TimerPanel", m_TimerPanel);
    f.field("m_TimeText", m_TimeText);
    f.field("m_StartText", m_StartText);
    f.field("m_InsText", m_InsText);
    f.field("m_HealthBar", m_HealthBar);
    f.field("m_FightBtn", m_FightBtn);
    f.field("playersuccess", playersuccess);
    f.field("rateus", rateus);
    f.field("start", start);
    f.field("Uicanvas", Uicanvas);
    f.field("blood", blood);
    f.field("SuccessAudio", SuccessAudio);
    f.field("finaldestsound", finaldestsound);
    f.field("collisionsound", collisionsound);
    f.field("bottlesound", bottlesound);
    f.field("woodsound", woodsound);
    f.field("hidesound", hidesound);
    f.field("m_PickUpAudio", m_PickUpAudio);
    f.field("m_PushAudio", m_PushAudio);
    f.field("m_DoorOpen", m_DoorOpen);
    // Run-time state: readable like the settings, and given no value by the scenes.
    f.field("m_totalKill", m_totalKill);
    f.field("isSpawning", isSpawning);
    f.field("m_l6timer", m_l6timer);
    f.field("time", time);
    f.field("CLevelSpecifics", CLevelSpecifics);
}

// Two flags are polled here, and each is cleared in the branch that acts on it, so one countdown
// starts one explosion and one arming switches its stage on once.
void LevelManager::Update() {
    if (m_l6timer) {
        if (time > 0) {
            time -= vh::Time::deltaTime();
            // Truncation goes towards zero, so a last frame of 0.02 s that takes time from 0.01 to
            // -0.01 shows 0, where rounding down would show -1. A countdown of 5 shows 4 after its
            // first such frame. The explosion waits for the Update after the one that reaches
            // zero.
            m_TimeText->text = std::to_string(static_cast<int>(std::trunc(time)));
        } else {
            m_l6timer = false;
            StartCoroutine(l6InitExplosion(), "l6InitExplosion");
            m_TimerPanel->SetActive(false);
        }
    }
    // The test is >= because the count may pass the target between two frames: with level 5's
    // objective of 2, a jump from 1 to 3 still opens the gate.
    if (isSpawning && LevelObjectsController::mPeople >= m_totalKill) {
        // The row is found by its ArmKillGate step and not through currentRow, so the stage
        // belongs to the level that armed the gate.
        const LevelPlan::Row& gate = LevelPlan::killGate();
        LevelStage::child(this->*gate.group, LevelPlan::kKillGateStage, gate.groupField)
            .SetActive(true);
        isSpawning = false;
    }
}

// ---- Entry points -------------------------------------------------------------------

void LevelManager::Triggered() {
    // A CurrentLevel outside the plan gives a null row and the call does nothing. An empty list,
    // such as level 8's, has the same effect.
    if (const LevelPlan::Row* row = currentRow()) runSteps(*row, row->triggered);
}

// Levels 3 and 4 come here with an objective of 1: the first call raises the count from 0 to 1,
// meets the target and goes on to Success. With an objective of 3 the first two calls would return
// early. Once the target is met, a further call leaves the count alone and goes straight to
// Success.
void LevelManager::countedPickUp() {
    int& people = LevelObjectsController::mPeople;
    if (people < m_totalKill) {
        ++people;
        if (people != m_totalKill) return;
    }
    Success();
}

void LevelManager::TriggeredTwo() {
    if (const LevelPlan::Row* row = currentRow()) runSteps(*row, row->triggeredTwo);
}

void LevelManager::DoorTriggered() {
    if (const LevelPlan::Row* row = currentRow()) runSteps(*row, row->door);
}

void LevelManager::TriggerSuccess() { Success(); }

// The caller gets control back at once; LevelState hears of the win only at the end of the
// coroutine, after the banner's wait.
void LevelManager::Success() { StartCoroutine(successWait(), "successWait"); }

void LevelManager::TriggerFail() { failwindow(); }

void LevelManager::failwindow() {
    // The orbit is given its player before it is enabled, so it does not start with that reference
    // unset.
    RotateAroundObject& orbit = requirePeer<RotateAroundObject>(*m_PlayerCamera);
    orbit.player = &*m_groundPlayer;
    orbit.setEnabled(true);
    hidePlayerUI();
    joystickImage().setEnabled(false);
    gameManager().askForFailureWindow();
}

// ---- Set-ups -----------------------------------------------------------------------

void LevelManager::LevelOne() {
    joystickImage().setEnabled(false);
    // A missing key counts as a tutorial not yet done, and any stored value other than 0 as done.
    if (vh::Prefs::HasKey(keys::Tutorial) && vh::Prefs::GetInt(keys::Tutorial) != 0)
        levelStartFirst(false);
    else
        tutorialPanel->SetActive(true);  // the tutorial calls Tutorial() after its last page
    vh::MediationManager::Instance()->HideNAtiveBannerAd();
}

void LevelManager::Tutorial() {
    // On the way into the level, levelStartFirst(true) ends this stop by setting the scale back to
    // 1.
    vh::Time::setTimeScale(0);
    StartCoroutine(TutorialWait(), "TutorialWait");
    joystickImage().setEnabled(false);
}

vh::Routine LevelManager::TutorialWait() {
    co_await vh::seconds(0);  // next frame, though game time is stopped
    if (vh::Prefs::GetInt(keys::Tutorial) == 1) levelStartFirst(true);
}

// The returning player gets the start panel over stopped time; straight after the
// tutorial it shows over running time with both banners up.
void LevelManager::levelStartFirst(bool afterTutorial) {
    // Level 1 is in the plan, so the result needs no null test. Its set-up list is empty because
    // its steps are run singly here, between the changes to the panel, the time scale and the
    // camera. TrackGroup is not among them, so this level does not set CLevelSpecifics.
    const LevelPlan::Row& first = *LevelPlan::find(1);
    if (!afterTutorial) tutorialPanel->SetActive(false);
    // The follow camera stays off while the player is moved to the marker, and comes back once the
    // group and the texts are in place.
    m_PlayerCamera->SetActive(false);
    runStep(first, {Step::PlacePlayer});
    Uicanvas->SetActive(false);
    start->SetActive(true);
    vh::Time::setTimeScale(0);
    runStep(first, {Step::GroupOn});
    runStep(first, {Step::SetTexts});
    m_PlayerCamera->SetActive(true);
    joystickImage().setEnabled(true);
    if (afterTutorial) {
        vh::MediationManager::Instance()->ShowBannerAd();
        vh::MediationManager::Instance()->ShowNAtiveBannerAd();
        vh::Time::setTimeScale(1);
    } else {
        vh::MediationManager::Instance()->ShowNAtiveBannerAd();
        vh::MediationManager::Instance()->ShowBannerAd();
    }
}

void LevelManager::LevelTwo() { setUp(2); }
void LevelManager::LevelThree() { setUp(3); }
void LevelManager::LevelFour() { setUp(4); }
void LevelManager::LevelFive() { setUp(5); }
void LevelManager::LevelSix() { setUp(6); }
void LevelManager::LevelSeven() { setUp(7); }
void LevelManager::LevelEight() { setUp(8); }
void LevelManager::LevelNine() { setUp(9); }
void LevelManager::LevelTen() { setUp(10); }

// The row is used without a null test, so the number must be one the plan holds; the callers above
// pass 2 to 10.
void LevelManager::setUp(int level) {
    const LevelPlan::Row& row = *LevelPlan::find(level);
    runSteps(row, row.setUp);
}

// The marker's rotation is copied too, so the way it faces in the scene decides which way the
// player faces at the start.
void LevelManager::placePlayer(Ref<vh::GameObject>& marker) {
    vh::Transform& player = m_groundPlayer->transform();
    player.setPosition(marker->transform().position());
    player.setRotation(marker->transform().rotation());
}

void LevelManager::setTexts(std::string_view startText, std::string_view instructionText) {
    m_StartText->text = std::string(startText);
    m_InsText->text = std::string(instructionText);
}

void LevelManager::showFightButton() {
    const int index = CharacterChoice::count;
    const std::string what = "m_FightBtn[" + std::to_string(index) + "]";
    // std::vector's subscript does no range check, so both ends are tested first. With three
    // buttons 0 to 2 pass, and 3 throws an error naming m_FightBtn[3]. A slot inside the range can
    // still be empty, which is left to require.
    if (index < 0 || index >= static_cast<int>(m_FightBtn.size())) throw vh::MissingReference(what);
    m_FightBtn[static_cast<std::size_t>(index)].require(what.c_str()).SetActive(true);
}

// ---- Sequences ----------------------------------------------------------------------

vh::Routine LevelManager::successWait() {
    Ref<enemymanager>(m_GameManager->GetComponent<enemymanager>())
        .require("enemymanager on m_GameManager")
        .enemystop();
    Ref<hide>(m_groundPlayer->GetComponent<hide>()).require("hide on m_groundPlayer").hidebtn();
    // Disarms the kill gate, so that a count reached during the banner's wait cannot switch on
    // another stage after the win.
    isSpawning = false;
    joystickImage().setEnabled(false);
    StopPlayer();
    const LevelPlan::Row* row = currentRow();
    // rateUsOnWin is read only inside this branch, so a row that sets it needs stageOneOffOnWin as
    // well. Level 3 has both; level 1 has neither and keeps its stage 1 as it stands.
    if (row && row->stageOneOffOnWin) {
        LevelStage::child(this->*row->group, 1, row->groupField).SetActive(false);
        if (row->rateUsOnWin) StartCoroutine(ratesuss(), "ratesuss");
    }
    playersuccess->SetActive(true);
    hidePlayerUI();
    // The volume is lowered on m_GameManager's emitter, whereas playOneShot below goes through the
    // emitter of this object.
    Ref<vh::AudioSource>(m_GameManager->GetComponent<vh::AudioSource>())
        .require("m_GameManager AudioSource")
        .volume = kQuietGameManager;
    playOneShot(SuccessAudio);
    minimap->SetActive(false);
    co_await vh::seconds(kSuccessDelay);
    LevelState::MakelevelCleared();
}

// Started just before successWait begins its own 5 s wait, so the window opens and the time scale
// drops to 0 while that wait is still running.
vh::Routine LevelManager::ratesuss() {
    co_await vh::seconds(kRateUsDelay);
    rateus->SetActive(true);
    vh::Time::setTimeScale(0);
}

vh::Routine LevelManager::cameraCut(Ref<vh::GameObject> group, float firstWait) {
    co_await vh::seconds(firstWait);
    Ref<vh::Camera> cut = group->GetComponentInChildren<vh::Camera>();
    // The incoming camera goes on before the outgoing one goes off, here and on the way back, so
    // the switch leaves no gap with both off.
    cut.require("camera under the level's group").setEnabled(true);
    m_PlayerCamera->SetActive(false);
    co_await vh::seconds(kCameraCutLength);
    m_PlayerCamera->SetActive(true);
    cut.require("camera under the level's group").setEnabled(false);
}

vh::Routine LevelManager::l6InitExplosion() {
    // The cut runs beside this coroutine, not before it: its camera takes over at 0.5 s, the blast
    // follows at 1 s, and the view returns to the player at 3.5 s.
    StartCoroutine(cameraCut(m_l6Specifics, 0.5f), "l6Cam");
    co_await vh::seconds(kExplosionDelay);
    m_l6Explosion->SetActive(true);
    // A child has its own active setting, so switching on the parent alone would leave an effect
    // hidden that was itself set inactive.
    for (vh::Transform* effect : m_l6Explosion->transform().children())
        effect->gameObject().SetActive(true);
    LevelStage::child(m_l6Specifics, 1, "m_l6Specifics").SetActive(true);
    for (std::size_t i = 0; i < m_l6Police.size(); ++i) {
        // The message is a temporary string that lives to the end of this statement, so its
        // c_str() is valid during require but must not be stored.
        vh::GameObject& police =
            m_l6Police[i].require(("m_l6Police[" + std::to_string(i) + "]").c_str());
        StatusC& status = requirePeer<StatusC>(police);
        // The guard sits inside the loop, so it covers one character's OnDamage call at a time and
        // not the loop as a whole.
        vh::guarded(&status, "OnDamage", [&] { status.OnDamage(kExplosionDamage, kFireElement); });
    }
}

// ---- HUD and sounds -----------------------------------------------------------------

void LevelManager::hidePlayerUI() {
    Ref<vh::Canvas>(m_SecondaryHud->GetComponent<vh::Canvas>())
        .require("m_SecondaryHud Canvas")
        .setEnabled(false);
    joystickImage().setEnabled(false);
    Instr->SetActive(false);
    ui_canvas->SetActive(false);
}

// Not a full mirror of hidePlayerUI: Instr keeps its state. The joystick's Image is enabled but
// m_Joystick itself is not activated, so after StopPlayer this call alone does not bring the
// joystick back.
void LevelManager::showPlayerUI() {
    Ref<vh::Canvas>(m_SecondaryHud->GetComponent<vh::Canvas>())
        .require("m_SecondaryHud Canvas")
        .setEnabled(true);
    joystickImage().setEnabled(true);
    ui_canvas->SetActive(true);
}

// Switching off the joystick does not clear what it last wrote, so the animator's speed and the
// stored move are zeroed as well; otherwise the player could go on walking on old input.
void LevelManager::StopPlayer() {
    m_Joystick->SetActive(false);
    Ref<vh::Animator>(m_groundPlayer->GetComponent<vh::Animator>())
        .require("m_groundPlayer Animator")
        .SetFloat("Speed", 0);
    playerInputs->move = vh::Vec2(0, 0);
}

void LevelManager::DoorOpening() { playOneShot(m_DoorOpen); }
void LevelManager::play_final_destsound() { playOneShot(finaldestsound); }
void LevelManager::play_collision_sound() { playOneShot(collisionsound); }
void LevelManager::play_bottle_sound() { playOneShot(bottlesound); }
void LevelManager::play_wood_sound() { playOneShot(woodsound); }
void LevelManager::play_hide_sound() { playOneShot(hidesound); }

void LevelManager::playOneShot(const std::string& clip) {
    Ref<vh::AudioSource>(GetComponent<vh::AudioSource>())
        .require("AudioSource")
        .PlayOneShot(clip, 1);
}

// ---- Helpers ------------------------------------------------------------------------

void LevelManager::instructionsUp() { gameManager().InstructionsUp(); }

LevelOutcome& LevelManager::gameManager() {
    return Ref<LevelOutcome>(m_GameManager->GetComponent<LevelOutcome>())
        .require("GameManagerMaster on m_GameManager");
}

vh::Image& LevelManager::joystickImage() {
    return Ref<vh::Image>(m_Joystick->GetComponent<vh::Image>()).require("m_Joystick Image");
}

// The marker's whole object goes off, not just its RotatePivot, so it disappears instead of merely
// standing still.
void LevelManager::markersOff(vh::GameObject& group) {
    for (RotatePivot* marker : inActiveChildren<RotatePivot>(group))
        marker->gameObject().SetActive(false);
}

void LevelManager::friendsStart(vh::GameObject& group) {
    for (PrincipalMotor* friendMotor : inActiveChildren<PrincipalMotor>(group)) {
        vh::GameObject& walker = friendMotor->gameObject();
        // The agent is enabled before the motor and before StartWait, so neither of them begins
        // with navigation off. The walker's name in the message tells several friends apart.
        Ref<vh::NavMeshAgent>(walker.GetComponent<vh::NavMeshAgent>())
            .require(("NavMeshAgent of " + walker.name).c_str())
            .setEnabled(true);
        friendMotor->setEnabled(true);
        vh::guarded(friendMotor, "StartWait", [&] { friendMotor->StartWait(); });
    }
}

// ---- The level plan -------------------------------------------------------------------

const LevelPlan::Row* LevelManager::currentRow() const {
    // Looked up afresh on each call, so an entry point follows the level stored at that moment.
    return LevelPlan::find(LevelState::CurrentLevel);
}

void LevelManager::runSteps(const LevelPlan::Row& row, LevelPlan::Steps steps) {
    // Steps run in array order, and an exception from one leaves the later ones undone.
    for (const Step& step : steps) runStep(row, step);
}

void LevelManager::runStep(const LevelPlan::Row& row, const Step& step) {
    // The row's pointer is applied to this manager, so group is the live scene setting and not a
    // copy.
    Ref<vh::GameObject>& group = this->*row.group;
    switch (step.kind) {
        case Step::HealthBarOn:
            m_HealthBar->SetActive(true);
            break;
        case Step::PlacePlayer:
            placePlayer(this->*row.marker);
            break;
        case Step::GroupOn:
            group->SetActive(true);
            break;
        // Target and count are set together. A list that arms the kill gate needs this step too:
        // with both numbers at 0, the test 0 >= 0 in Update would open the gate on the next frame.
        case Step::SetObjective:
            m_totalKill = row.objective;
            LevelObjectsController::mPeople =
                0;  // what was counted before the level does not count
            break;
        case Step::SetTexts:
            setTexts(row.startText, row.instructionText);
            break;
        case Step::FightButtonOn:
            showFightButton();
            break;
        // getLevelSpecifics hands out this Ref, so other code sees the group only in levels whose
        // set-up has the step; level 2's has not.
        case Step::TrackGroup:
            CLevelSpecifics = group;
            break;
        case Step::ArmKillGate:
            isSpawning = true;
            break;
        case Step::PlaySound:
            playOneShot(this->*step.clip);
            break;
        case Step::StageOn:
            LevelStage::set(group, step.stage, true, row.groupField);
            break;
        case Step::StageOff:
            LevelStage::set(group, step.stage, false, row.groupField);
            break;
        // row.laser is null in levels without a barrier, and applying a null member pointer is
        // undefined behaviour. The step may therefore stand only in lists of rows that name a
        // laser, which are levels 5, 6 and 7.
        case Step::LaserOff:
            (this->*row.laser)->SetActive(false);
            break;
        // Works on the level 6 members directly and not through the row. Running it again during a
        // countdown starts the time over from step.seconds.
        case Step::StartCountdown:
            m_l6Fire->SetActive(true);
            time = step.seconds;
            m_TimerPanel->SetActive(true);
            m_l6timer = true;
            break;
        case Step::MarkersOff:
            markersOff(*group);
            break;
        case Step::FriendsStart:
            friendsStart(*group);
            break;
        // In the plan's lists InstructionsUp comes right after this step, so the new text is in
        // place before the outcome controller is called.
        case Step::Tell:
            m_InsText->text = std::string(step.text);
            break;
        case Step::InstructionsUp:
            instructionsUp();
            break;
        // The routine's name is built from the row, l3Cam for level 3. Later steps would not wait
        // for the cut to end.
        case Step::CameraCut:
            StartCoroutine(cameraCut(group, step.seconds), "l" + std::to_string(row.level) + "Cam");
            break;
        case Step::CountPickUp:
            countedPickUp();
            break;
    }
}
