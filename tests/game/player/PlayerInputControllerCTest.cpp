// The player's actions: the frozen player, sleep, the volumes and the guardian's
// touch, eating, the jump window, stamina and the dodge roll.
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Preferences.h"
#include "game/kit/BodyAnimationC.h"
#include "game/kit/CharacterMotorC.h"
#include "game/player/AttackTriggerC.h"
#include "game/player/KillFromBehindTarget.h"
#include "game/player/Manager.h"
#include "game/player/PlayerInputControllerC.h"
#include "game/player/PointsAndDestinations.h"
#include "game/player/StatusC.h"
#include "tests/game/player/PeerDoubles.h"

using namespace player_testing;
using vh::Vec3;

namespace {

using Calls = std::vector<std::string>;

// A player with the neighbours its actions rely on: status, attack, health bar, motor, route and
// day/night cycle. Several are made by class name through the registry and kept as plain
// components, so a test casts them to reach their fields. The pointers refer to objects owned by
// the engine.
struct ActionScene : ::testing::Test {
    // Declared before the engine, so it is built first and destroyed last and also hears what the
    // engine logs while shutting down.
    vh::ScopedLogRecorder log;
    vh::Engine engine;
    vh::GameObject* player = nullptr;
    vh::GameObject* bodyModel = nullptr;
    vh::Animator* body = nullptr;
    vh::Animation* clips = nullptr;
    vh::Component* status = nullptr;     // StatusC
    vh::Component* attack = nullptr;     // AttackTriggerC
    vh::Component* healthBar = nullptr;  // NewHealthBarC
    vh::Component* dayNight = nullptr;   // DayNight
    vh::GameObject* sky = nullptr;
    vh::CharacterController* capsule = nullptr;
    CharacterMotorC* motor = nullptr;
    PlayerInputControllerC* actions = nullptr;
    PointsAndDestinations* route = nullptr;
    vh::GameObject* killButton = nullptr;
    vh::GameObject* gameManager = nullptr;

    ActionScene() {
        vh::Log::setEcho(false);
        // Must come before the addByClass calls below, which look the peers up by name.
        registerPlayerPeers();
        // The whole scene is assembled in one build, so references and values set after
        // AddComponent, such as maxStamina, are in place for the frame that follows.
        engine.beginBuild();
        player = &engine.createObject("Player");
        player->tag = "Player";
        bodyModel = &engine.createObject("Body", &player->transform());
        body = &bodyModel->AddComponent<vh::Animator>();
        auto controller = std::make_shared<vh::AnimatorController>();
        vh::AnimatorLayer layer;
        // RollForward exists here and again as a clip on the Animation component, so a test can
        // tell which of the two played the roll.
        layer.states = {{"Idle", 10, true}, {"RollForward", 0.5f, false}};
        controller->layers = {layer};
        body->setController(controller);
        clips = &bodyModel->AddComponent<vh::Animation>();
        // Nothing plays unless it is started, so IsPlaying reports only what a test or the actions
        // began.
        clips->playAutomatically = false;
        // A looping clip cannot run out, so when it stops, something has stopped it.
        clips->AddClip("Eat", 2, vh::WrapMode::Loop);
        clips->AddClip("RollForward", 0.5f);
        status = &addByClass(*player, "StatusC");
        dynamic_cast<StatusC&>(*status).mainModel = bodyModel;
        attack = &addByClass(*player, "AttackTriggerC");
        // The attack component hands its body model and animation mode to the status.
        dynamic_cast<AttackTriggerC&>(*attack).mainModel = bodyModel;
        dynamic_cast<AttackTriggerC&>(*attack).useMecanim = true;
        healthBar = &addByClass(*player, "NewHealthBarC");
        capsule = &player->AddComponent<vh::CharacterController>();
        motor = &player->AddComponent<CharacterMotorC>();
        player->AddComponent<BodyAnimationC>();
        gameManager = &engine.createObject("GameManager");
        player->AddComponent<Manager>().gameManager = gameManager;
        actions = &player->AddComponent<PlayerInputControllerC>();
        actions->maxStamina = 100;
        killButton = &engine.createObject("KillButton");
        killButton->SetActive(false);
        actions->m_KillButton = killButton;
        sky = &engine.createObject("Sky");
        dayNight = &addByClass(*sky, "DayNight");
        route = &engine.createObject("Route").AddComponent<PointsAndDestinations>();
        engine.endBuild();
        // One frame lets the components do their first-run set-up before the test body starts.
        engine.runFrames(1);
    }

    void setFrozen(bool frozen) { dynamic_cast<StatusC&>(*status).freeze = frozen; }
    bool statusDodging() { return dynamic_cast<StatusC&>(*status).dodge; }
    // Reaches the action by its name through the registry instead of a direct C++ call. A failed
    // assertion leaves only this helper; the test body carries on after it.
    void call(const char* method, const vh::CallArgs& args = {}) {
        ASSERT_TRUE(vh::ComponentRegistry::call(*actions, method, args));
    }
    // Wraps the clip name as the string argument that the registry hands to DodgeRoll.
    void dodge(const std::string& clip) {
        vh::BindingArg a;
        a.kind = vh::BindingArg::Kind::String;
        a.s = clip;
        call("DodgeRoll", {a});
    }
    // A box 1 unit wide and deep and 3 high, so its faces lie half a unit to either side of the
    // given position, which the distances in the contact tests rely on.
    vh::GameObject& solid(const char* name, const char* tag, Vec3 at) {
        vh::GameObject& g = engine.createObject(name);
        g.tag = tag;
        g.transform().setPosition(at);
        g.AddComponent<vh::BoxCollider>().size = {1, 3, 1};
        return g;
    }
    // The same box made a trigger: it reports overlaps but does not block movement.
    vh::GameObject& triggerVolume(const char* name, const char* tag, Vec3 at) {
        vh::GameObject& g = solid(name, tag, at);
        g.GetComponent<vh::BoxCollider>()->isTrigger = true;
        return g;
    }
};

TEST_F(ActionScene, FirstRunTakesItsSettingsFromItsNeighbours) {
    // The stamina comes from maxStamina and the game manager from the Manager component. Status
    // and attack both name the same body model, so this does not tell which of them was read.
    EXPECT_FLOAT_EQ(actions->stamina, 100);
    EXPECT_EQ(actions->mainModel.get(), bodyModel);
    EXPECT_TRUE(actions->useMecanim);
    EXPECT_EQ(actions->gameManager.get(), gameManager);

    // The attack component decides how the body is animated.
    vh::GameObject& other = engine.createObject("Other");
    addByClass(other, "StatusC");
    dynamic_cast<AttackTriggerC&>(addByClass(other, "AttackTriggerC")).useMecanim = false;
    auto& second = other.AddComponent<PlayerInputControllerC>();
    // Set opposite to the attack component's value, so that ending up false proves it was
    // overwritten.
    second.useMecanim = true;
    engine.runFrames(1);
    EXPECT_FALSE(second.useMecanim);
}

TEST_F(ActionScene, AFrozenPlayerGetsNoMoveInputInAnyFrame) {
    const Vec3 start = player->transform().position();
    setFrozen(true);
    // The input is written again before each frame, since clearing it just once at the moment of
    // freezing would pass the first frame and fail the next.
    for (int i = 0; i < 30; ++i) {
        motor->inputMoveDirection = {1, 0, 0};  // the controls keep asking
        engine.frame(1.0f / 60);
        ASSERT_EQ(motor->inputMoveDirection, Vec3(0)) << "frame " << i;
    }
    // Compares x alone, because the scene has no floor and the player's height may change
    // meanwhile.
    EXPECT_LT(vh::vmath::distance(vh::Vec3(player->transform().position().x, 0, 0),
                                  vh::Vec3(start.x, 0, 0)),
              1e-4f);

    setFrozen(false);
    // Written once and still there half a second later: an unfrozen player's input is left as it
    // was set. Covering more than 1 unit in that time takes an average speed above 2.
    motor->inputMoveDirection = {1, 0, 0};
    engine.runSeconds(0.5);
    EXPECT_EQ(motor->inputMoveDirection, Vec3(1, 0, 0));
    EXPECT_GT(player->transform().position().x, start.x + 1);
}

// --- Sleep ---

struct SleepCase {
    // Value stored under the "Quest" preference, which Sleep uses to choose its routine.
    int quest;
    const char* routine;
    float night;  // s
    // Whether the routine switches off the motor's canControl, which then stays off after the
    // night ends.
    bool controlTakenAway;
};

class Sleeping : public ActionScene, public ::testing::WithParamInterface<SleepCase> {};

TEST_P(Sleeping, NightLastsByTheQuestMarker) {
    const SleepCase& c = GetParam();
    // Has to be stored before the call, as Sleep chooses between its routines when it is called.
    vh::Prefs::SetInt("Quest", c.quest);
    call("Sleep");
    EXPECT_TRUE(actions->isRoutineRunning(c.routine));
    EXPECT_EQ(motor->canControl, !c.controlTakenAway);
    // May be null when the component keeps no record of its calls; the routine and motor checks
    // still apply then.
    const Calls* calls = recordedCalls(dayNight);
    if (calls) {
        EXPECT_EQ(*calls, Calls{"startNight"});
    }
    // Looks 0.1 s before and 0.1 s after the expected end: for quest 15 at 4.9 s and at 5.1 s.
    engine.runSeconds(c.night - 0.1);
    EXPECT_TRUE(actions->isRoutineRunning(c.routine));
    if (calls) {
        EXPECT_EQ(*calls, Calls{"startNight"});
    }
    engine.runSeconds(0.2);
    EXPECT_FALSE(actions->isRoutineRunning(c.routine));
    if (calls) {
        // The full list is compared, so a repeated startNight or a startDay before its time would
        // fail as well.
        EXPECT_EQ(*calls, (Calls{"startNight", "startDay"}));
    }
    EXPECT_EQ(motor->canControl, !c.controlTakenAway);  // the long sleep does not give it back
}

// Only 15 takes the long routine. Its neighbours 14 and 16 show that the test is for equality and
// not for a range, and 0 covers a low marker.
INSTANTIATE_TEST_SUITE_P(PlayerInputControllerC, Sleeping,
                         ::testing::Values(SleepCase{15, "SleepRoutineForChild1", 5, true},
                                           SleepCase{0, "SleepRoutine", 3, false},
                                           SleepCase{14, "SleepRoutine", 3, false},
                                           SleepCase{16, "SleepRoutine", 3, false}),
                         [](const auto& info) {
                             // Test names must be unique within the suite, so a quest value can
                             // appear only once in the list above.
                             return "Quest" + std::to_string(info.param.quest);
                         });

TEST_F(ActionScene, SleepWithoutADayNightCycleStopsAtOnce) {
    // The fixture's player was set up while the cycle existed. Removing it and letting a frame
    // pass means that the player created next finds none.
    engine.Destroy(*sky);
    engine.runFrames(1);
    auto& late = engine.createObject("Late");
    addByClass(late, "StatusC");
    addByClass(late, "AttackTriggerC");
    late.AddComponent<CharacterMotorC>();
    auto& sleeper = late.AddComponent<PlayerInputControllerC>();
    engine.runFrames(1);
    // Picks the routine that would take control away, so canControl still being true shows how
    // early it stopped.
    vh::Prefs::SetInt("Quest", 15);
    // The call itself still succeeds: the missing reference ends the routine and shows up in the
    // log, not in the return value.
    ASSERT_TRUE(vh::ComponentRegistry::call(sleeper, "Sleep", {}));
    engine.runFrames(1);
    EXPECT_FALSE(sleeper.isRoutineRunning("SleepRoutineForChild1"));
    EXPECT_TRUE(late.GetComponent<CharacterMotorC>()->canControl);  // stopped before this step
    EXPECT_TRUE(
        log.contains("MissingReference: Late/PlayerInputControllerC.SleepRoutineForChild1 stopped: "
                     "DayNight (the day/night controller) is not set"));
}

// --- Volumes and contacts ---

TEST_F(ActionScene, ARoutePointAdvancesTheRouteOnce) {
    vh::GameObject& point = triggerVolume("Point", "Trigger", {0, 0, 3});
    engine.runFrames(1);
    // The transform is moved directly, and the frames after it let the physics notice the overlap
    // and report the entry.
    player->transform().setPosition({0, 0, 3});
    engine.runFrames(2);
    EXPECT_FALSE(point.activeSelf());
    EXPECT_TRUE(route->isRoutineRunning("doAction"));
    // The route's doAction lasts about a second, so 1.1 s sees it finished. Were it still running,
    // the last check could not tell a second start from the first.
    engine.runSeconds(1.1);
    EXPECT_FALSE(route->isRoutineRunning("doAction"));
    player->transform().setPosition({0, 0, -6});  // out and back in: the point is gone
    engine.runFrames(2);
    player->transform().setPosition({0, 0, 3});
    engine.runFrames(2);
    EXPECT_FALSE(route->isRoutineRunning("doAction"));
}

TEST_F(ActionScene, DestinationsAndFoodAreTestedIndependently) {
    vh::GameObject& destination = triggerVolume("Destination", "Untagged", {20, 0, 0});
    // The handler is called directly, with volumes placed far from the player so that the engine
    // reports no entry of its own.
    actions->OnTriggerEnter(*destination.GetComponent<vh::BoxCollider>());
    EXPECT_FALSE(destination.activeSelf());
    EXPECT_FALSE(actions->chosenFood);

    // Matches both tests, the destination by its name and the food by its tag, so it is hidden and
    // also remembered as the chosen food. Without the tag "Trigger" it does not advance the route.
    vh::GameObject& plate = triggerVolume("Destination", "Food", {30, 0, 0});
    actions->OnTriggerEnter(*plate.GetComponent<vh::BoxCollider>());
    EXPECT_FALSE(plate.activeSelf());
    EXPECT_EQ(actions->chosenFood.get(), &plate);
    EXPECT_FALSE(route->isRoutineRunning("doAction"));
}

TEST_F(ActionScene, ARoutePointWithoutARouteStopsBeforeTheOtherTests) {
    // The route must be gone before the new player's first frame, so that the player finds none.
    engine.Destroy(route->gameObject());
    engine.runFrames(1);
    auto& late = engine.createObject("Late");
    late.tag = "Player";
    addByClass(late, "StatusC");
    addByClass(late, "AttackTriggerC");
    late.AddComponent<CharacterMotorC>();
    late.AddComponent<vh::CharacterController>();
    auto& walker = late.AddComponent<PlayerInputControllerC>();
    // Starts 10 units away from where the volume will stand, so moving there later counts as an
    // entry.
    late.transform().setPosition({0, 0, -30});
    engine.runFrames(1);
    vh::GameObject& snack = triggerVolume("Snack", "Trigger", {0, 0, -40});
    engine.runFrames(1);
    late.transform().setPosition({0, 0, -40});
    engine.runFrames(2);
    // The point is switched off before the route is needed, so it is used up even though the
    // handler then stops.
    EXPECT_FALSE(snack.activeSelf());
    EXPECT_TRUE(
        log.contains("MissingReference: Late/PlayerInputControllerC.OnTriggerEnter stopped: "
                     "PointsAndDestinations (the route controller) is not set"));
    EXPECT_FALSE(walker.chosenFood);
}

TEST_F(ActionScene, TouchingTheGuardianOffersTheKillButton) {
    solid("Wall", "Wall", {0, 0, 2});
    engine.runFrames(1);
    // The wall's near face is at z 1.5, so a move of 3 is sure to run into it. An ordinary
    // obstacle must neither show the button nor store an enemy.
    capsule->Move({0, 0, 3});
    EXPECT_FALSE(killButton->activeSelf());
    EXPECT_EQ(EnemyManager::getEnemy(), nullptr);

    // The stored enemy is reached through static calls and belongs to no scene object. Clearing it
    // here means that the value read below comes from this contact.
    EnemyManager::removeEnemy();
    vh::GameObject& vossa = solid("Vossa", "Enemy2", {-4, 0, 1});
    engine.runFrames(1);
    // Slides sideways into the near face of her box, at x -3.5.
    capsule->Move({-4, 0, 0});
    EXPECT_TRUE(killButton->activeSelf());
    EXPECT_EQ(EnemyManager::getEnemy(), &vossa);  // the kill from behind takes her from here
    capsule->Move({6, 0, 0});
    engine.runFrames(3);
    EXPECT_TRUE(killButton->activeSelf());  // not hidden when the contact ends
}

TEST_F(ActionScene, TouchingAPartOfTheGuardiansBodyStoresTheGuardian) {
    // Her catch volume is a trigger; the solid part is a child moving with her body.
    vh::GameObject& crate = solid("Crate", "Untagged", {0, 0, -2});
    // Kinematic, so the capsule cannot push it away. It has a body of its own, like the guardian,
    // which leaves the tag as what tells them apart.
    crate.AddComponent<vh::Rigidbody>().isKinematic = true;
    vh::GameObject& vossa = engine.createObject("Vossa");
    vossa.tag = "Enemy2";
    vossa.transform().setPosition({0, 0, 3});
    vossa.AddComponent<vh::Rigidbody>().isKinematic = true;
    vh::GameObject& back = engine.createObject("Back", &vossa.transform());
    // The child is given no tag, and its box is centred at world z 2 with its near face at 1.5.
    // The match and the stored object must therefore come from the body it belongs to, not from
    // the collider that was hit.
    back.transform().setLocalPosition({0, 0, -1});
    back.AddComponent<vh::BoxCollider>().size = {1, 3, 1};
    engine.runFrames(1);
    capsule->Move({0, 0, -3});
    EXPECT_FALSE(killButton->activeSelf()) << "a body not tagged as the guardian";
    // From the crate's face near z -1.5 a move of 6 is more than enough to reach her back at 1.5.
    capsule->Move({0, 0, 6});
    EXPECT_TRUE(killButton->activeSelf());
    EXPECT_EQ(EnemyManager::getEnemy(), &vossa);
}

// --- Eating, jumping ---

TEST_F(ActionScene, EatingTakesASecondThenRemovesTheFoodAndHeals) {
    actions->EatingAnim = "Eat";
    // Started by the test itself, so that the clip stopping can be seen later.
    clips->Play("Eat");
    vh::GameObject& food = triggerVolume("Apple", "Food", {40, 0, 0});
    // Makes the apple the chosen food, which has to happen before Eating is called.
    actions->OnTriggerEnter(*food.GetComponent<vh::BoxCollider>());
    call("Eating");
    // Eating waits a second: at 0.9 s the clip plays and the food is still there, at 1.1 s both
    // are done with.
    engine.runSeconds(0.9);
    EXPECT_TRUE(clips->IsPlaying("Eat"));
    EXPECT_FALSE(food.destroyPending());
    engine.runSeconds(0.2);
    EXPECT_FALSE(clips->IsPlaying("Eat"));
    // The clip was added without naming a layer, so the 1 was set by the code under test.
    EXPECT_EQ(clips->state("Eat")->layer, 1);
    EXPECT_FALSE(actions->chosenFood);
    if (const Calls* calls = recordedCalls(healthBar)) {
        EXPECT_EQ(*calls, Calls{"increaseHealth(40)"});
    }
    // A routine that lacks a reference logs that it stopped. Finding no such line shows that this
    // one ran to its end.
    for (const std::string& line : log.sink().lines())
        EXPECT_EQ(line.find("Eating stopped"), std::string::npos) << line;
}

TEST_F(ActionScene, TheJumpWindowStaysOpenForOneSecond) {
    call("jumping");
    EXPECT_TRUE(actions->alwJump);
    // Checks at 0.95 s and at 1.05 s put the closing moment close to one second.
    engine.runSeconds(0.95);
    EXPECT_TRUE(actions->alwJump);
    engine.runSeconds(0.1);
    EXPECT_FALSE(actions->alwJump);
}

// --- Stamina and the dodge roll ---

TEST_F(ActionScene, SprintingDrainsAPointPerInterval) {
    actions->sprint = true;
    call("Dasher");
    // 41 frames at four to a point take about ten points, from 100 down to about 90. The tolerance
    // of 1 allows for when the first point falls.
    engine.runFrames(41, 0.01f);  // a point every 4 frames of 0.01 s
    EXPECT_NEAR(actions->stamina, 90, 1);
    // The routine watches the flag and ends by itself once it is cleared; nothing stops it from
    // outside.
    actions->sprint = false;
    engine.runSeconds(0.1);
    EXPECT_FALSE(actions->isRoutineRunning("Dasher"));
    const float after = actions->stamina;
    engine.runSeconds(0.5);
    EXPECT_FLOAT_EQ(actions->stamina, after);

    actions->sprint = true;
    // An empty bar with sprint still held: the drain must not push the value to -1.
    actions->stamina = 0;
    call("Dasher");
    engine.runSeconds(0.2);
    EXPECT_FLOAT_EQ(actions->stamina, 0);  // never below an empty bar
}

TEST_F(ActionScene, RecoveryAddsAPointUpToTheMaximum) {
    actions->recover = true;
    // 99.5 plus a full point would be 100.5, so it is cut to the maximum of 100. Reaching it also
    // ends the recovery and resets recoverStamina.
    actions->stamina = 99.5f;
    call("StaminaRecovery");
    EXPECT_FLOAT_EQ(actions->stamina, 100);
    EXPECT_FALSE(actions->recover);
    EXPECT_FLOAT_EQ(actions->recoverStamina, 0);

    actions->recover = true;
    // Far from full, one call adds a single point, 10 to 11, and the recovery stays on.
    actions->stamina = 10;
    call("StaminaRecovery");
    EXPECT_FLOAT_EQ(actions->stamina, 11);
    EXPECT_TRUE(actions->recover);
    EXPECT_FLOAT_EQ(actions->recoverStamina, 1.38f);
}

TEST_F(ActionScene, ADodgeNeedsTwentyFiveStamina) {
    // Just short of the price: the roll is refused before anything is paid or any state changes.
    actions->stamina = 24.9f;
    dodge("RollForward");
    EXPECT_FALSE(actions->dodging);
    EXPECT_FLOAT_EQ(actions->stamina, 24.9f);
    EXPECT_TRUE(motor->canControl);
    EXPECT_FALSE(statusDodging());

    // The limit is inclusive: exactly 25 is enough and leaves 0.
    actions->stamina = 25;
    dodge("RollForward");
    EXPECT_TRUE(actions->dodging);
    EXPECT_FLOAT_EQ(actions->stamina, 0);
}

TEST_F(ActionScene, ADodgeTakesControlForHalfASecond) {
    // Given a value other than 0, so that the reset at the end of the roll can be seen.
    actions->recoverStamina = 0.7f;
    dodge("RollForward");
    // No frame has run since the call, so the state, the price and the flags all change within
    // DodgeRoll itself.
    EXPECT_EQ(body->GetCurrentAnimatorStateInfo().name, "RollForward");
    EXPECT_FLOAT_EQ(actions->stamina, 75);
    EXPECT_TRUE(actions->dodging);
    EXPECT_TRUE(statusDodging());
    EXPECT_FALSE(motor->canControl);

    dodge("RollForward");  // a second roll while rolling does nothing
    EXPECT_FLOAT_EQ(actions->stamina, 75);

    // The roll is still on at 0.45 s and over at 0.55 s. Its end gives control back, clears the
    // flag on the status too and switches stamina recovery on.
    engine.runSeconds(0.45);
    EXPECT_TRUE(actions->dodging);
    engine.runSeconds(0.1);
    EXPECT_FALSE(actions->dodging);
    EXPECT_FALSE(statusDodging());
    EXPECT_TRUE(motor->canControl);
    EXPECT_TRUE(actions->recover);
    EXPECT_FLOAT_EQ(actions->recoverStamina, 0);
}

TEST_F(ActionScene, WithoutTheAnimationControllerTheRollPlaysOnItsOwnClipLayer) {
    // Changed after the first-run set-up, which would otherwise overwrite it with the attack
    // component's value.
    actions->useMecanim = false;
    dodge("RollForward");
    EXPECT_TRUE(clips->IsPlaying("RollForward"));
    EXPECT_EQ(clips->state("RollForward")->layer, 18);
    // The two ways of playing a roll exclude each other: the animator stays in its idle state
    // while the clip plays.
    EXPECT_EQ(body->GetCurrentAnimatorStateInfo().name, "Idle");
}

}  // namespace
