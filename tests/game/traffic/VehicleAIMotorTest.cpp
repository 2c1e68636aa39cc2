/*
 * Checks how a police car's motor sets off, chases and patrols, on a flat road with a real
 * navigation mesh. Each test starts from the same parked car. It sets the motor going either
 * through StartDelay, which waits, or through StartWorking, which acts at once, then runs frames
 * and reads back the agent, the catch radius and the car's heading. Mode, patrol points and player
 * position must be in place before the motor starts work.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Image.h"
#include "game/adversaries/CatchRadius.h"
#include "game/adversaries/PatrolRoute.h"
#include "game/common/EnterIntoTrigger.h"
#include "game/traffic/VehicleAIMotor.h"
#include "tests/game/traffic/TrafficScene.h"
#include "tests/support/CountingDirector.h"

using namespace traffic_testing;

namespace {

// A police car parked at z = -50 facing +z, with fast settings of its own and
// its catch radius switched off; the player somewhere on the road.
struct PoliceCar : ::testing::Test {
    // SetUp fills the pointers below for each test. Nothing here deletes them, as their objects
    // are created through this engine.
    vh::Engine engine;
    vh::GameObject* car = nullptr;
    vh::GameObject* radius = nullptr;
    vh::NavMeshAgent* agent = nullptr;
    VehicleAIMotor* motor = nullptr;
    vh::GameObject* player = nullptr;

    void SetUp() override {
        road(engine);
        player = &engine.createObject("Player");
        // The motor finds its target by this tag, so the chase tests depend on it.
        player->tag = "Player";
        player->transform().setPosition(vh::Vec3(0, 0, -40));
        car = &engine.createObject("PoliceCar");
        car->transform().setPosition(vh::Vec3(0, 0, -50));
        agent = &car->AddComponent<vh::NavMeshAgent>();
        // Both values differ from the lowered 10 and 10, so a slow-down can be told from untouched
        // settings.
        agent->acceleration = 40;
        agent->speed = 30;
        radius = &engine.createObject("Radius", &car->transform());
        radius->SetActive(false);
        motor = &car->AddComponent<VehicleAIMotor>();
        motor->Radius = radius;
        engine.runFrames(1);
    }
    // Moves the player first, then skips the three-second wait, so the motor sets off with the
    // player already in place.
    void setOffAt(vh::Vec3 playerAt) {
        player->transform().setPosition(playerAt);
        motor->StartWorking();
    }
};

TEST_F(PoliceCar, SetsOffThreeSecondsAfterStartDelayWithItsCatchRadiusOn) {
    motor->StartDelay();
    // 2.9 s and then 0.2 s more bracket the delay: still parked at 2.9, off by 3.1.
    engine.runSeconds(2.9);
    EXPECT_FALSE(motor->Startchase);
    EXPECT_FALSE(radius->activeSelf()) << "parked with the radius off";
    engine.runSeconds(0.2);
    EXPECT_TRUE(motor->Startchase);
    EXPECT_TRUE(radius->activeSelf());
    EXPECT_EQ(motor->player.get(), player) << "found by its tag";
    EXPECT_NEAR(agent->destination().z, -40, 1e-3f);
    engine.runSeconds(0.5);
    EXPECT_GT(car->transform().position().z, -49.5f) << "and drives after the player";
}

TEST_F(PoliceCar, ADisabledAgentIsSwitchedOnAtSetOff) {
    agent->setEnabled(false);
    setOffAt(vh::Vec3(0, 0, -40));
    EXPECT_TRUE(agent->enabled());
    EXPECT_TRUE(motor->Startchase);
}

struct SlowDownCase {
    float distance;
    float acceleration;
    float speed;
};

class PoliceCarSlowDown : public PoliceCar, public ::testing::WithParamInterface<SlowDownCase> {};

TEST_P(PoliceCarSlowDown, EasesOffOnlyWhenCloserThanFiftyUnits) {
    // The car stands at z = -50, so a distance of 49.9 puts the player at z = -0.1.
    setOffAt(vh::Vec3(0, 0, -50 + GetParam().distance));
    // One frame only: the car drives towards the player and would soon bring the 50.0 case under
    // the limit.
    engine.runFrames(1);
    EXPECT_EQ(agent->acceleration, GetParam().acceleration);
    EXPECT_EQ(agent->speed, GetParam().speed);
}

// The limit is exclusive: 49.9 lowers both settings to 10, while exactly 50.0 keeps 40 and 30.
INSTANTIATE_TEST_SUITE_P(AtTheEdge, PoliceCarSlowDown,
                         ::testing::Values(SlowDownCase{49.9f, 10, 10}, SlowDownCase{50.0f, 40, 30},
                                           SlowDownCase{20, 10, 10}));

TEST_F(PoliceCar, OnceLoweredTheSettingsStayLowered) {
    setOffAt(vh::Vec3(0, 0, -30));
    engine.runFrames(1);
    ASSERT_EQ(agent->acceleration, 10);
    // From 20 units away the player jumps to far beyond fifty, yet still on the road, which ends
    // at z = 70.
    player->transform().setPosition(vh::Vec3(0, 0, 60));
    engine.runFrames(3);
    EXPECT_EQ(agent->acceleration, 10);
    EXPECT_EQ(agent->speed, 10);
}

TEST_F(PoliceCar, KeepsItsHeadingWithinFifteenUnitsAndFacesThePlayerBeyond) {
    setOffAt(vh::Vec3(0, 0, -40));
    engine.runFrames(1);
    ASSERT_GT(car->transform().forward().z, 0.99f);
    // Read after the frame, because the car may have moved from its start.
    const vh::Vec3 carAt = car->transform().position();
    // To the side, 10 units away: the agent steers alone, a little each frame.
    player->transform().setPosition(carAt + vh::Vec3(10, 0, 0));
    engine.runFrames(1);
    EXPECT_GT(car->transform().forward().z, 0.95f);
    // Beyond 15 units the car turns to face the player at once, at its own height.
    player->transform().setPosition(car->transform().position() + vh::Vec3(20, 3, 0));
    engine.runFrames(1);
    // Aiming at the raised player himself would tilt the car and give about 20 / 20.22 = 0.989,
    // just short of this bound.
    EXPECT_GT(car->transform().forward().x, 0.99f);
    EXPECT_NEAR(motor->position.y, car->transform().position().y, 1e-3f);
}

TEST_F(PoliceCar, ADisabledAgentHoldsTheChase) {
    setOffAt(vh::Vec3(0, 0, -30));
    // Must follow setOffAt, since setting off switches the agent on again. At 20 units a running
    // chase would have lowered the acceleration to 10.
    agent->setEnabled(false);
    engine.runFrames(2);
    EXPECT_EQ(agent->acceleration, 40) << "the chase waits for its agent";
}

TEST_F(PoliceCar, PatrolModeWakesTheAgentAndFacesPointOneWithoutChasing) {
    motor->waypoint = true;
    auto& patrol = car->AddComponent<NavigationAI::PatrolRoute>();
    // Point 0 lies straight ahead and point 1 due +x, so a forward x near 1 can only mean that the
    // car faces point 1.
    patrol.patrolPoints = {vh::Vec3(0, 0, -40), vh::Vec3(10, 0, -50)};
    agent->setEnabled(false);
    motor->StartWorking();
    EXPECT_TRUE(agent->enabled());
    EXPECT_FALSE(motor->Startchase);
    EXPECT_GT(car->transform().forward().x, 0.99f);
    EXPECT_TRUE(radius->activeSelf()) << "the radius goes on in both modes";
}

TEST_F(PoliceCar, PatrolModeWithoutARouteOfTwoPointsStopsWithALogLine) {
    vh::ScopedLogRecorder log;
    vh::Log::setEcho(false);
    motor->waypoint = true;
    // With a single point there is no index 1 to face.
    car->AddComponent<NavigationAI::PatrolRoute>().patrolPoints = {vh::Vec3(0, 0, -40)};
    motor->StartDelay();
    engine.runSeconds(3.2);
    bool logged = false;
    for (const auto& line : log.lines())
        logged = logged || line.find("patrolPoints") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_FALSE(motor->Startchase);
}

// The car's real catch radius: a trigger volume around it that fills the catch
// bar while the player stands inside; it can only catch once switched on.
TEST_F(PoliceCar, ItsCatchRadiusCatchesOnlyAfterSetOff) {
    engine.createObject("LevelManager").AddComponent<CountingDirector>();
    vh::GameObject& bar = engine.createObject("CatchBar");
    bar.SetActive(false);
    auto& fill = engine.createObject("Fill", &bar.transform()).AddComponent<vh::Image>();
    // The box reaches 5 units each way from its centre, so the player, 3 units ahead of the car,
    // is inside from the start and only the switched-off radius prevents contact.
    radius->AddComponent<vh::BoxCollider>().size = vh::Vec3(10, 4, 10);
    radius->GetComponent<vh::BoxCollider>()->isTrigger = true;
    auto& catchRadius = radius->AddComponent<CatchRadius>();
    catchRadius.radiusFill = &fill;
    catchRadius.CatchBar = &bar;
    player->transform().setPosition(vh::Vec3(0, 0, -47));
    player->AddComponent<vh::CharacterController>().center = vh::Vec3(0, 1, 0);
    engine.runSeconds(1, kStep);
    EXPECT_FALSE(bar.activeSelf()) << "a parked car catches no one";
    motor->StartWorking();
    engine.runFrames(3, kStep);
    EXPECT_TRUE(bar.activeSelf());
    EXPECT_EQ(fill.fillAmount(), 0) << "first contact shows the bar empty";
}

}  // namespace
