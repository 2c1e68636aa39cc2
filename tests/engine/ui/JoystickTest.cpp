/*
 * Drives an on-screen joystick inside a real engine and checks what comes out of it: the named
 * input axes, its raw value and the motion of a target object. Input enters either through hold(),
 * which fixes a stick value directly, or through touches queued on the input system. In both cases
 * frames must run before the axes and the player show the result.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UIRect.h"

namespace vh {
namespace {

struct JoystickFixture : ::testing::Test {
    Engine engine;
    GameObject& canvas = engine.createObject("Canvas");
    GameObject& stick = engine.createObject("Joystick", &canvas.transform());
    GameObject& player = engine.createObject("Player");
    Joystick* joystick = nullptr;

    void SetUp() override {
        canvas.AddComponent<Canvas>();
        UIRect& r = stick.AddComponent<UIRect>();
        r.anchorMin = r.anchorMax = {0, 0};
        r.pivot = {0, 0};
        r.anchoredPosition = {40, 40};
        // Anchor and pivot at the bottom left count upwards, while touches count down from the
        // top: 720 - 40 - 200 gives the top edge at 480.
        r.sizeDelta = {200, 200};  // screen 40..240 x 480..680 at 1280x720
        joystick = &stick.AddComponent<Joystick>();
        joystick->radius = 100;
        joystick->setAxisTargets(&player);
    }
};

TEST_F(JoystickFixture, AxesTurnAndMoveTheTargetsBySpeed) {
    joystick->hold({1, 0});
    engine.runFrames(30, 1 / 60.f);
    EXPECT_NEAR(player.transform().eulerAngles().y, 40.0f, 1e-3f);  // 80 deg/s for 0.5 s
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);

    player.transform().setEulerAngles({0, 0, 0});
    joystick->hold({0, 1});
    engine.runFrames(60, 1 / 60.f);
    EXPECT_NEAR(player.transform().position().z, 16.0f, 1e-3f);  // 16 units/s forward
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
    // The vector has length 5, so it comes back scaled to length 1.
    joystick->hold({3, 4});
    EXPECT_NEAR(glm::length(joystick->rawValue()), 1.0f, 1e-6f);
}

TEST_F(JoystickFixture, ZeroSpeedFreezesTheJoystick) {
    joystick->hold({1, 1});
    joystick->setSpeed({0, 0});
    engine.runFrames(10);
    EXPECT_EQ(joystick->axisValue(), Vec2(0));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_EQ(player.transform().position(), Vec3(0));
    EXPECT_NEAR(player.transform().eulerAngles().y, 0.0f, 1e-4f);
    // The value held before the freeze still applies. {1, 1} is cut to length 1, so x is about
    // 0.707, and half a second at 80 degrees/s turns the player about 28.3 degrees.
    joystick->setSpeed({80, 16});
    engine.frame(0.5f);
    EXPECT_NEAR(player.transform().eulerAngles().y, 80.0f * std::sqrt(0.5f) * 0.5f, 1e-2f);
}

TEST_F(JoystickFixture, AFingerInsideTheRectDrivesItUntilLifted) {
    auto& input = engine.system<InputSystem>();
    input.beginTouch(2, {140, 580});  // centre
    engine.frame(1 / 60.f);
    EXPECT_TRUE(joystick->touched());
    input.moveTouch(2, {140, 530});  // 50 px up, half the radius
    engine.frame(1 / 60.f);
    EXPECT_NEAR(joystick->rawValue().x, 0.0f, 1e-5f);
    EXPECT_NEAR(joystick->rawValue().y, 0.5f, 1e-5f);
    // 760 px right of the centre is 7.6 radii, which is limited to 1.
    input.moveTouch(2, {900, 580});  // dragged far outside: still this finger, full right
    engine.frame(1 / 60.f);
    EXPECT_NEAR(joystick->rawValue().x, 1.0f, 1e-5f);
    input.endTouch(2);
    engine.frame(1 / 60.f);
    EXPECT_EQ(joystick->rawValue(), Vec2(0));
    input.beginTouch(3, {900, 100});  // outside: ignored
    engine.frame(1 / 60.f);
    EXPECT_FALSE(joystick->touched());
}

TEST_F(JoystickFixture, DeactivatingClearsItsAxes) {
    joystick->hold({1, 0});
    engine.frame(1 / 60.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    stick.SetActive(false);
    // No frame runs in between, so deactivation itself has to reset the axis.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
    engine.runFrames(5);
    // One active frame turned the player 80/60, about 1.33 degrees; the five later frames must add
    // nothing.
    EXPECT_NEAR(player.transform().eulerAngles().y, 80.0f / 60.0f, 1e-3f);
}

}  // namespace
}  // namespace vh
