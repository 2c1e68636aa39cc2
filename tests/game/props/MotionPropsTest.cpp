// The spinning, swinging and bobbing props: which ones follow frame time and
// which step once a frame, and the markers' sine swing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "game/props/CFPPRotate.h"
#include "game/props/FreezeRotation.h"
#include "game/props/Rotate.h"
#include "game/props/RotateAroundObject.h"
#include "game/props/RotateAroundSelf.h"
#include "game/props/RotateObjectC.h"
#include "game/props/RotatePivot.h"
#include "game/props/UpDownObjectC.h"
#include "game/props/lookAt.h"

namespace {

using vh::Quat;
using vh::Vec3;
namespace vmath = vh::vmath;

constexpr float kAngleTolerance = 0.05f;  // degrees
constexpr float kDistanceTolerance = 1e-3f;

class MotionProps : public ::testing::Test {
protected:
    vh::Engine engine;
    vh::GameObject& prop = engine.createObject("Prop");

    // Degrees between the prop's world rotation and `expected`.
    float offBy(const Quat& expected) const {
        return vmath::angle(prop.transform().rotation(), expected);
    }
};

// One second of frames at two frame rates: per-second rates land on the same
// pose, the per-frame step does not.
struct RateCase {
    const char* name;
    int frames;
    float dt;
};

class FrameRates : public MotionProps, public ::testing::WithParamInterface<RateCase> {};

TEST_P(FrameRates, RotateObjectCTurnsItsRatesPerSecond) {
    auto& spin = prop.AddComponent<RotateObjectC>();
    spin.rotateY = 45;
    engine.runFrames(GetParam().frames, GetParam().dt);
    EXPECT_LT(offBy(vmath::angleAxis(45, vmath::kUp)), kAngleTolerance);
}

TEST_P(FrameRates, RotateAroundSelfStepsOncePerFrame) {
    auto& spin = prop.AddComponent<RotateAroundSelf>();
    spin.dir = Vec3(0, 1, 0);
    spin.speed = 0.5f;
    engine.runFrames(GetParam().frames, GetParam().dt);
    EXPECT_LT(offBy(vmath::angleAxis(0.5f * static_cast<float>(GetParam().frames), vmath::kUp)),
              kAngleTolerance);
}

TEST_P(FrameRates, RotateTurnsAHundredDegreesASecondAndKeepsItsTilt) {
    prop.transform().setEulerAngles(Vec3(20, 10, 0));
    prop.AddComponent<Rotate>();
    engine.runFrames(GetParam().frames, GetParam().dt);
    // The first frame's time is added after Start read the angles, so a full second shows.
    EXPECT_LT(offBy(vmath::euler(20, 110, 0)), kAngleTolerance);
}

INSTANTIATE_TEST_SUITE_P(OneSecond, FrameRates,
                         ::testing::Values(RateCase{"sixty", 60, 1.0f / 60},
                                           RateCase{"twenty", 20, 0.05f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotionProps, RotateAroundObjectOrbitsTheTargetAndFollowsIt) {
    vh::GameObject& centre = engine.createObject("Player");
    centre.transform().setPosition(Vec3(10, 0, 0));
    prop.transform().setPosition(Vec3(10, 0, 5));
    auto& orbit = prop.AddComponent<RotateAroundObject>();
    orbit.player = &centre;
    orbit.axis = Vec3(0, 1, 0);
    orbit.angle = 90;
    engine.runFrames(50, 0.02f);  // one second: a quarter turn about the player
    EXPECT_NEAR(vmath::distance(prop.transform().position(), Vec3(15, 0, 0)), 0,
                kDistanceTolerance);
    EXPECT_LT(offBy(vmath::angleAxis(90, vmath::kUp)), kAngleTolerance);

    // Without a target it stays where it is and says so.
    vh::ScopedLogRecorder log;
    orbit.player = nullptr;
    engine.frame(0.02f);
    EXPECT_NEAR(vmath::distance(prop.transform().position(), Vec3(15, 0, 0)), 0,
                kDistanceTolerance);
    EXPECT_EQ(
        log.count("MissingReference: Prop/RotateAroundObject.Update stopped: player is not set"),
        1);
}

struct PivotCase {
    const char* name;
    bool right, left;
    float expectedYaw;  // at game time 1 s with the default angles
};

class Pivot : public MotionProps, public ::testing::WithParamInterface<PivotCase> {};

TEST_P(Pivot, SwingsWithTheSineOfGameTime) {
    prop.transform().setEulerAngles(Vec3(0, 33, 0));  // the pose it had before
    auto& pivot = prop.AddComponent<RotatePivot>();
    pivot.right = GetParam().right;
    pivot.left = GetParam().left;
    engine.runFrames(50, 0.02f);
    ASSERT_NEAR(vh::Time::time(), 1.0, 1e-4);
    EXPECT_LT(offBy(vmath::angleAxis(GetParam().expectedYaw, vmath::kUp)), kAngleTolerance);
}

const float kSin1 = std::sin(1.0f);
INSTANTIATE_TEST_SUITE_P(Flags, Pivot,
                         ::testing::Values(PivotCase{"right", true, false, kSin1 * 60},
                                           PivotCase{"left", false, true, kSin1 * 40 + 180},
                                           PivotCase{"bothUseRight", true, true, kSin1 * 60},
                                           PivotCase{"neitherLeavesIt", false, false, 33}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotionProps, UpDownObjectCReversesAfterTheFrameThatFillsItsTimer) {
    auto& bob = prop.AddComponent<UpDownObjectC>();
    const float dt = 0.25f;  // exact in binary, so the timer hits 1 exactly
    std::vector<float> heights;
    for (int i = 0; i < 12; ++i) {
        engine.frame(dt);
        heights.push_back(prop.transform().position().y);
    }
    // Four frames fill the timer; the fifth still moves up, then the speeds flip.
    const std::vector<float> expected{1.25f, 2.5f, 3.75f, 5, 6.25f, 5,
                                      3.75f, 2.5f, 1.25f, 0, 1.25f, 2.5f};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(heights[i], expected[i], 1e-4) << "frame " << i + 1;
    EXPECT_FLOAT_EQ(bob.moveY, 5);  // flipped twice
}

TEST_F(MotionProps, UpDownObjectCMovesAlongItsOwnAxes) {
    prop.transform().setEulerAngles(Vec3(0, 0, 90));  // its up now points along world -x
    prop.AddComponent<UpDownObjectC>();
    engine.runFrames(2, 0.25f);
    EXPECT_NEAR(vmath::distance(prop.transform().position(), Vec3(-2.5f, 0, 0)), 0,
                kDistanceTolerance);
}

TEST_F(MotionProps, CFPPRotateTurnsAgainstTheHorizontalAxis) {
    auto& turn = prop.AddComponent<CFPPRotate>();
    turn.rotateSpeed = 30;
    engine.system<vh::InputSystem>().setAxisSource("Horizontal", "joystick", 1);
    engine.runFrames(50, 0.02f);
    EXPECT_LT(offBy(vmath::angleAxis(-30, vmath::kUp)), kAngleTolerance);

    engine.system<vh::InputSystem>().setAxisSource("Horizontal", "joystick", 0);
    engine.runFrames(10, 0.02f);
    EXPECT_LT(offBy(vmath::angleAxis(-30, vmath::kUp)), kAngleTolerance);
}

TEST_F(MotionProps, FreezeRotationStaysUprightUnderATurningParent) {
    auto& tumble = prop.AddComponent<RotateObjectC>();
    tumble.rotateX = 90;
    tumble.rotateY = 0;
    // Made after its carrier, so it straightens up after the carrier has turned.
    vh::GameObject& lamp = engine.createObject("Lamp", &prop.transform());
    lamp.AddComponent<FreezeRotation>();
    engine.runFrames(30, 0.02f);
    EXPECT_LT(offBy(vmath::angleAxis(54, vmath::kRight)), kAngleTolerance);
    EXPECT_LT(vmath::angle(lamp.transform().rotation(), vmath::identity()), kAngleTolerance);
}

TEST_F(MotionProps, LookAtFacesItsTargetAsItMoves) {
    vh::GameObject& target = engine.createObject("Enemy");
    target.transform().setPosition(Vec3(0, 0, 10));
    prop.AddComponent<lookAt>().enemy = &target;
    engine.frame(0.02f);
    EXPECT_LT(vmath::angle(prop.transform().forward(), Vec3(0, 0, 1)), kAngleTolerance);
    target.transform().setPosition(Vec3(10, 0, 0));
    engine.frame(0.02f);
    EXPECT_LT(vmath::angle(prop.transform().forward(), Vec3(1, 0, 0)), kAngleTolerance);
}

}  // namespace
