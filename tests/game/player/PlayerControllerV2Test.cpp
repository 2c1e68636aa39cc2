/*
 * Runs the controller inside a small engine and checks what reaches the rigidbody, the transform
 * and the animator's floats. The fixture supplies constant root motion, so an expected velocity is
 * the clip's speed times the controller's speed factor. Tests write the input fields or press
 * keys, run frames so that the controller takes them up, then read back its computed fields. Only
 * the direct calls to StopPlayer and OnAnimatorMove are checked without a frame in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "game/player/PlayerControllerV2.h"
#include "tests/game/player/CameraRigScene.h"

using namespace camera_testing;

namespace {

// A character whose walk clip moves its root forward at 2 units/s, on a body
// that floats (no gravity) so only the controller sets its velocity.
struct RootMotionCharacter : ::testing::Test {
    vh::Engine engine;
    vh::GameObject* character = nullptr;
    vh::Rigidbody* body = nullptr;
    vh::Animator* animator = nullptr;
    PlayerControllerV2* controller = nullptr;

    // The controller goes on last, so the body, collider and animator are already there whenever
    // it looks for them.
    void SetUp() override {
        character = &engine.createObject("Player");
        body = &character->AddComponent<vh::Rigidbody>();
        body->useGravity = false;
        // Physics cannot turn the body, so a yaw seen by the tests was set through the transform.
        body->constraints = vh::RigidbodyConstraints::FreezeRotation;
        character->AddComponent<vh::CapsuleCollider>().center = vh::Vec3(0, 1, 0);
        animator = &character->AddComponent<vh::Animator>();
        animator->setController(walkController(2));
        controller = &character->AddComponent<PlayerControllerV2>();
        controller->m_Speed = 1.5f;
    }
};

TEST_F(RootMotionCharacter, TheBodyCarriesTheRootMotionScaledBySpeed) {
    engine.runFrames(3);
    // Clip speed 2 times m_Speed 1.5 gives 3 units/s, along +z while the yaw is 0.
    EXPECT_NEAR(body->velocity().z, 3, 1e-3f);
    EXPECT_NEAR(body->velocity().x, 0, 1e-3f);
    // Turned round, the same clip drives the body along the new forward.
    character->transform().setEulerAngles(vh::Vec3(0, 90, 0));
    // At a yaw of 90 degrees forward is +x, so the 3 moves from z to x.
    engine.runFrames(2);
    EXPECT_NEAR(body->velocity().x, 3, 1e-3f);
    EXPECT_NEAR(body->velocity().z, 0, 1e-3f);
    const float xBefore = character->transform().position().x;
    engine.runSeconds(1);
    EXPECT_NEAR(character->transform().position().x - xBefore, 3, 0.2f) << "the body moves it";
}

TEST_F(RootMotionCharacter, AFrameOfZeroLengthLeavesTheVelocityAlone) {
    engine.runFrames(2);
    // Chosen to differ from the (0, 0, 3) that root motion would give, so an overwrite shows up.
    body->setVelocity(vh::Vec3(1, 0, -1));
    // With the scale at 0 the 1/60 s frame counts as no game time, which leaves nothing to divide
    // a root displacement by.
    vh::Time::setTimeScale(0);
    engine.frame(1.0f / 60);
    ASSERT_EQ(vh::Time::deltaTime(), 0);
    controller->OnAnimatorMove(*animator);  // whether or not the animator ran this frame
    EXPECT_EQ(body->velocity(), vh::Vec3(1, 0, -1));
    vh::Time::setTimeScale(1);
    engine.runFrames(2);
    EXPECT_NEAR(body->velocity().z, 3, 1e-3f) << "and takes the root motion again after";
}

struct TurnCase {
    float horizontal;
    float degreesPerSecond;  // 0: no turn, and "Horizontal" reads 0
};

class TurnThresholds : public RootMotionCharacter,
                       public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnThresholds, OnlyAFirmSidewaysInputTurnsTheCharacter) {
    const TurnCase c = GetParam();
    controller->m_Horizontal = c.horizontal;
    engine.runSeconds(1);
    // The run lasts one second from a yaw of 0, so the final yaw equals the rate in degrees per
    // second.
    EXPECT_NEAR(yawOf(*character), c.degreesPerSecond, 1.0f);
    // atan2(x, z) measures the angle from forward (+z) towards the right (+x). Where no turn is
    // expected the float must read 0 even though the input itself may not be 0, as with 0.5 or
    // 1.01.
    const float expectedFloat =
        c.degreesPerSecond == 0 ? 0.0f
                                : std::atan2(controller->m_Velocity.x, controller->m_Velocity.z);
    EXPECT_FLOAT_EQ(animator->GetFloat("Horizontal"), expectedFloat);
    if (c.degreesPerSecond != 0) {
        EXPECT_NE(expectedFloat, 0) << "the turn angle in radians";
    }
}

// The turning ranges are not symmetric: 0.5 itself does not turn but -0.5 does, while both 1 and
// -1 do. Beyond 1 in either direction the turn stops again.
INSTANTIATE_TEST_SUITE_P(AtTheEdges, TurnThresholds,
                         ::testing::Values(TurnCase{0.5f, 0}, TurnCase{0.51f, 45}, TurnCase{1, 45},
                                           TurnCase{1.01f, 0}, TurnCase{-0.49f, 0},
                                           TurnCase{-0.5f, -45}, TurnCase{-1, -45},
                                           TurnCase{-1.01f, 0}, TurnCase{0, 0}));

TEST_F(RootMotionCharacter, TheInputDirectionIsKeptWithinUnitLength) {
    controller->m_Horizontal = 1;
    controller->m_Vertical = 1;
    engine.runFrames(1);
    // The input (1, 1) has length 1.414 and is scaled to (0.707, 0.707), which gives the forward
    // amount and a turn of atan2(0.707, 0.707), a quarter of pi.
    EXPECT_NEAR(vh::vmath::magnitude(controller->m_Velocity), 1, 1e-5f);
    EXPECT_NEAR(controller->m_TurnAmount, vh::vmath::kPi / 4, 1e-5f);
    EXPECT_NEAR(controller->m_ForwardAmount, std::sqrt(0.5f), 1e-5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Vertical"), controller->m_ForwardAmount);
    controller->m_Horizontal = 0.3f;
    controller->m_Vertical = 0.4f;
    // (0.3, 0.4) has length 0.5, already under 1, so the forward part stays 0.4 rather than
    // growing to 0.8.
    engine.runFrames(1);
    EXPECT_NEAR(controller->m_ForwardAmount, 0.4f, 1e-6f) << "a short input is not stretched";
}

TEST_F(RootMotionCharacter, StopPlayerZeroesTheInputsAndFreezesTheController) {
    controller->m_Horizontal = -1;
    controller->m_Vertical = 1;
    engine.runFrames(5);
    controller->StopPlayer();
    EXPECT_EQ(controller->m_Horizontal, 0);
    EXPECT_EQ(controller->m_Vertical, 0);
    EXPECT_EQ(animator->GetFloat("Horizontal"), 0);
    EXPECT_EQ(animator->GetFloat("Vertical"), 0);
    // Clears what the root motion left behind. A controller still at work would bring the velocity
    // back towards 3 and turn the body during the ten frames below.
    body->setVelocity(vh::Vec3(0));
    const float yaw = yawOf(*character);
    controller->m_Horizontal = -1;  // nothing reads it any more
    engine.runFrames(10);
    EXPECT_EQ(yawOf(*character), yaw);
    EXPECT_NEAR(vh::vmath::magnitude(body->velocity()), 0, 1e-4f);
}

// With an axis named, the forward input follows it: the stick (or W and S) walks
// the character, and letting go stands it still.
TEST_F(RootMotionCharacter, TheForwardInputFollowsTheNamedAxis) {
    controller->verticalAxis = "Vertical";
    auto& input = engine.system<vh::InputSystem>();
    input.pressKey(vh::KeyCode::W);
    engine.runFrames(2);
    EXPECT_EQ(controller->m_Vertical, 1);
    EXPECT_FLOAT_EQ(animator->GetFloat("Vertical"), 1);
    input.releaseKey(vh::KeyCode::W);
    input.pressKey(vh::KeyCode::S);
    engine.runFrames(1);
    EXPECT_EQ(controller->m_Vertical, -1);
    input.releaseKey(vh::KeyCode::S);
    engine.runFrames(1);
    EXPECT_EQ(controller->m_Vertical, 0);
}

}  // namespace
