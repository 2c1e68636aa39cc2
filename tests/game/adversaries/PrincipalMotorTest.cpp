/*
 * Checks how the principal leaves his desk, chases the player and points once close, and how an
 * enemy's covered area is switched off when the enemy dies. The fixture puts the motor on an
 * object with an agent and a child model whose animator has bare parameters. A test runs a frame
 * so the motor can start, calls StartWait or StartWorking, then reads the motor's flags, the agent
 * and the animator's parameters. The last test plays the controller from content instead and
 * checks the states that result.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "game/adversaries/EnemyCoveredArea.h"
#include "game/adversaries/PatrolRoute.h"
#include "game/adversaries/PrincipalMotor.h"
#include "tests/game/adversaries/AdversaryScene.h"

using namespace adversaries_testing;

namespace {

// The principal at his desk at the origin, and the player somewhere along +z.
struct Principal : ::testing::Test {
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    vh::GameObject* principal = nullptr;
    vh::NavMeshAgent* agent = nullptr;
    vh::Animator* animator = nullptr;
    PrincipalMotor* motor = nullptr;
    vh::GameObject* player = nullptr;

    void SetUp() override {
        floor(engine, 40);
        player = &engine.createObject("Player");
        player->tag = "Player";
        player->transform().setPosition(vh::Vec3(0, 0, 12));
        principal = &engine.createObject("Principal");
        agent = &principal->AddComponent<vh::NavMeshAgent>();
        vh::GameObject& model = engine.createObject("Model", &principal->transform());
        // On the child and not handed to the motor, which has to find it below its own object.
        animator = &model.AddComponent<vh::Animator>();
        animator->setController(controller({{"walk", vh::AnimatorParameterType::Bool},
                                            {"Writing", vh::AnimatorParameterType::Bool},
                                            {"point", vh::AnimatorParameterType::Trigger}}));
        motor = &principal->AddComponent<PrincipalMotor>();
        motor->hasStartAnim = true;
    }
};

TEST_F(Principal, StartWaitLeavesTheWritingPoseAfterThreeSecondsAndGoesForThePlayer) {
    engine.runFrames(1, kStep);
    EXPECT_TRUE(animator->GetBool("Writing"));
    motor->StartWait();
    // The wait is three seconds: 2.9 s is still inside it, and the 0.2 s below goes past it.
    engine.runSeconds(2.9, kStep);
    EXPECT_FALSE(motor->Startchase);
    EXPECT_TRUE(animator->GetBool("Writing"));
    engine.runSeconds(0.2, kStep);
    EXPECT_TRUE(motor->Startchase);
    EXPECT_FALSE(animator->GetBool("Writing"));
    EXPECT_TRUE(animator->GetBool("walk"));
    EXPECT_EQ(motor->player.get(), player) << "found by its tag";
    EXPECT_NEAR(agent->destination().z, 12, 1e-3f);
    // Walking towards the player, and turned to face them.
    engine.runSeconds(1, kStep);
    EXPECT_GT(principal->transform().position().z, 1);
    EXPECT_GT(principal->transform().forward().z, 0.99f);
}

struct PointingCase {
    float distance;
    bool points;
};

class PrincipalReach : public Principal, public ::testing::WithParamInterface<PointingCase> {};

TEST_P(PrincipalReach, PointsWithinFiveUnitsAndWalksBeyond) {
    player->transform().setPosition(vh::Vec3(0, 0, GetParam().distance));
    engine.runFrames(1, kStep);
    // Starts the pursuit at once, without the three seconds StartWait takes, so one frame is
    // enough to see whether he points or walks.
    motor->StartWorking();
    engine.runFrames(1, kStep);
    EXPECT_EQ(animator->isTriggerSet("point"), GetParam().points);
    EXPECT_EQ(animator->GetBool("walk"), !GetParam().points);
}

// The limit itself counts as within reach: at exactly 5 he points, at 5.01 he walks.
INSTANTIATE_TEST_SUITE_P(AtTheEdge, PrincipalReach,
                         ::testing::Values(PointingCase{5.0f, true}, PointingCase{5.01f, false}));

TEST_F(Principal, OnceCloseHeKeepsFollowingAndWalksAgainWhenThePlayerGetsAway) {
    player->transform().setPosition(vh::Vec3(0, 0, 3));
    engine.runFrames(1, kStep);
    motor->StartWorking();
    engine.runFrames(2, kStep);
    EXPECT_FALSE(animator->GetBool("walk"));
    // He is still near the origin, so this puts the player about ten units away, well past the
    // reach of five.
    player->transform().setPosition(vh::Vec3(10, 0, 0));
    engine.runFrames(1, kStep);
    EXPECT_TRUE(animator->GetBool("walk"));
    EXPECT_NEAR(agent->destination().x, 10, 1e-3f);
    EXPECT_NEAR(motor->position.y, principal->transform().position().y, 1e-3f)
        << "looks at his own height";
}

TEST_F(Principal, PatrolModeWakesTheAgentAndFacesPointOneWithoutChasing) {
    motor->waypoint = true;
    auto& patrol = principal->AddComponent<NavigationAI::PatrolRoute>();
    // From the origin, point zero lies along +z and point one along +x, so the check on forward.x
    // tells which of them he faces.
    patrol.patrolPoints = {vh::Vec3(0, 0, 5), vh::Vec3(8, 0, 0)};
    engine.runFrames(1, kStep);
    // Switched off by hand so that finding it on again can only be the work of StartWorking; no
    // frame runs in between.
    agent->setEnabled(false);
    motor->StartWorking();
    EXPECT_TRUE(agent->enabled());
    EXPECT_FALSE(motor->Startchase);
    EXPECT_GT(principal->transform().forward().x, 0.99f);
}

TEST_F(Principal, ADisabledAgentHoldsThePursuit) {
    // Three units is close enough to point, so the missing trigger is due to the disabled agent.
    player->transform().setPosition(vh::Vec3(0, 0, 3));
    engine.runFrames(1, kStep);
    motor->StartWorking();
    agent->setEnabled(false);
    engine.runFrames(2, kStep);
    EXPECT_FALSE(animator->isTriggerSet("point"));
}

TEST(CoveredArea, GoesWithTheEnemysDeath) {
    vh::Engine engine;
    vh::GameObject& area = engine.createObject("Area");
    vh::GameObject& enemy = engine.createObject("Goon");
    auto& animator = enemy.AddComponent<vh::Animator>();
    animator.setController(controller({}, {"Idle", "Death_1"}));
    auto& covered = enemy.AddComponent<EnemyCoveredArea>();
    covered.bounds = &area;
    engine.runFrames(5);
    EXPECT_TRUE(area.activeSelf());
    animator.Play("Death_1");
    engine.runFrames(1);
    EXPECT_FALSE(area.activeSelf());
    EXPECT_FALSE(covered.enabled());
}

}  // namespace

namespace {

// The principal's own controller from content: writing at his desk, walking
// while the player is beyond reach, pointing once within it.
TEST(PrincipalController, PlaysWritingWalkAndPointAsTheMotorDrivesIt) {
    vh::Engine engine;
    floor(engine, 40);
    vh::GameObject& player = engine.createObject("Player");
    player.tag = "Player";
    player.transform().setPosition(vh::Vec3(0, 0, 12));
    vh::GameObject& principal = engine.createObject("Principal");
    principal.AddComponent<vh::NavMeshAgent>().speed = 3;
    auto& animator = principal.AddComponent<vh::Animator>();
    animator.controller = "Principal";
    auto& motor = principal.AddComponent<PrincipalMotor>();
    motor.hasStartAnim = true;
    // Without the content controller the state names below would mean nothing, so the test ends
    // here if it did not load.
    ASSERT_NE(animator.runtimeController(), nullptr);
    engine.runSeconds(0.5, kStep);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "Writing");
    motor.StartWorking();
    engine.runSeconds(1, kStep);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "Walk");
    // Stops on the very frame the Point state appears, so the distance below is the one at which
    // he began to point. The walk there is 12 - 5 = 7 units, a bit over two seconds at speed 3.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 400; ++i) {
            engine.runFrames(1, kStep);
            if (animator.GetCurrentAnimatorStateInfo().name == "Point") return true;
        }
        return false;
    }()) << "never pointed";
    EXPECT_LE(vh::vmath::distance(principal.transform().position(), player.transform().position()),
              5.1f);
}

}  // namespace
