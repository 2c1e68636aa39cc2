// The third-person movement controller on a floor: walking relative to the
// camera, turning, running, gravity, the "Speed" float, and an emptied move.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "game/kit/ThirdPersonController.h"
#include "game/kit/ThirdPersonInputs.h"

namespace {

// Moves a player body around a simulated world and checks where it ends up, which way it faces and
// what the animator's Speed float reads. The fixture builds a floor, a camera object and a player
// with capsule, input record, controller and animator, then runs half a second so that the tests
// start from a settled body. Most tests turn readDevices off and write the input record
// themselves, one presses keys instead; they then advance the engine and compare positions. The
// last test needs a player without a capsule and so builds its own engine.
class Walking : public ::testing::Test {
protected:
    // Declared first because the object references below are initialised from it; members are
    // built in this order and destroyed in reverse.
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    vh::GameObject& floor = engine.createObject("Floor");
    vh::GameObject& camera = engine.createObject("Camera");
    vh::GameObject& body = engine.createObject("Player");
    ThirdPersonInputs* inputs = nullptr;
    ThirdPersonController* controller = nullptr;
    vh::Animator* animator = nullptr;

    Walking() {
        vh::Log::setEcho(false);
        // The box is 1 high, so its top lies at -0.5 + 0.5 = 0. Its edges are at 100 in x and z,
        // and the tests that drop the body start at 150 or -160, outside them.
        floor.transform().setPosition(vh::Vec3(0, -0.5f, 0));
        floor.AddComponent<vh::BoxCollider>().size = vh::Vec3(200, 1, 200);
        camera.tag = "MainCamera";
        body.transform().setPosition(vh::Vec3(0, 1.05f, 0));
        body.AddComponent<vh::CharacterController>();
        inputs = &body.AddComponent<ThirdPersonInputs>();
        controller = &body.AddComponent<ThirdPersonController>();
        animator = &body.AddComponent<vh::Animator>();
        auto c = std::make_shared<vh::AnimatorController>();
        c->name = "WalkerTest";
        // The one parameter the tests read back; a single layer with a single state is enough to
        // carry it.
        c->parameters.push_back({"Speed", vh::AnimatorParameterType::Float, 0, 0, false});
        c->layers.push_back({});
        c->layers[0].states.push_back({});
        c->layers[0].states[0].name = "Idle";
        animator->setController(c);
        engine.runSeconds(0.5);  // settle on the floor
    }

    vh::Vec3 position() const { return body.transform().position(); }
    float yaw() const { return body.transform().eulerAngles().y; }
};

TEST_F(Walking, ForwardIsTheCamerasHeadingAndTheBodyTurnsToIt) {
    ASSERT_TRUE(controller->grounded());
    // The 30 degree tilt must not leak into the walk: the body has to go along +x at full pace and
    // keep its height.
    camera.transform().setRotation(vh::vmath::euler(30, 90, 0));  // looking along +x, tilted down
    inputs->readDevices = false;
    inputs->move = vh::Vec2(0, 1);
    const vh::Vec3 start = position();
    engine.runSeconds(2);
    const vh::Vec3 moved = position() - start;
    // 2 s at 2 units/s is at most 4 units, hence the upper bound of 4.01; the lower bound leaves
    // room for gaining speed.
    EXPECT_GT(moved.x, 2.5f) << "two seconds at up to 2 units/s";
    EXPECT_LT(moved.x, 4.01f);
    EXPECT_NEAR(moved.z, 0, 0.05f);
    EXPECT_NEAR(moved.y, 0, 0.05f) << "stays on the floor";
    EXPECT_NEAR(vh::vmath::deltaAngle(yaw(), 90), 0, 1.0f);
    EXPECT_NEAR(animator->GetFloat("Speed"), controller->MoveSpeed, 0.01f);
}

TEST_F(Walking, SidewaysInputWalksToTheCamerasRightAndSprintRunsFaster) {
    inputs->readDevices = false;
    inputs->move = vh::Vec2(1, 0);
    inputs->sprint = true;
    const vh::Vec3 start = position();
    engine.runSeconds(2);
    // More than 8 units in 2 s is an average above 4 units/s, over twice the walking pace.
    EXPECT_GT(position().x - start.x, 8.0f);
    EXPECT_NEAR(animator->GetFloat("Speed"), controller->SprintSpeed, 0.01f);
}

// The chase camera is the controller's own, but whichever full-screen camera is
// drawn on top is the one the player sees the world through, and steers by.
TEST_F(Walking, ForwardIsTheHeadingOfTheCameraInView) {
    auto lens = [this](const char* name, float depth, vh::Quat rotation) -> vh::GameObject& {
        vh::GameObject& g = engine.createObject(name);
        g.AddComponent<vh::Camera>().depth = depth;
        g.transform().setRotation(rotation);
        return g;
    };
    vh::GameObject& rig = lens("Rig", 0.5f, vh::vmath::euler(20, 90, 0));      // along +x
    vh::GameObject& other = lens("Other", 1, vh::vmath::euler(20, 180, 0));    // along -z
    vh::GameObject& minimap = lens("Minimap", 3, vh::vmath::euler(90, 0, 0));  // a corner only
    // This camera has the highest depth of the three but covers only 0.22 by 0.36 of the screen,
    // so it must not steer.
    minimap.GetComponent<vh::Camera>()->rect = vh::ViewportRect{0.01f, 0.62f, 0.22f, 0.36f};
    // The rig is assigned here, yet the first half expects a walk along -z: the other camera's
    // depth of 1 beats the rig's 0.5.
    controller->mainCamera = &rig;
    inputs->readDevices = false;
    inputs->move = vh::Vec2(0, 1);

    vh::Vec3 start = position();
    engine.runSeconds(1.5);
    vh::Vec3 moved = position() - start;
    EXPECT_LT(moved.z, -1.5f) << "walks where the camera in view looks";
    EXPECT_NEAR(moved.x, 0, 0.2f);

    other.SetActive(false);
    engine.runSeconds(1);  // turning round
    // Measured afresh after the turn, so the earlier travel along -z does not count in moved.z.
    start = position();
    engine.runSeconds(1.5);
    moved = position() - start;
    EXPECT_GT(moved.x, 2.0f) << "with the other camera gone, the rig is in view";
    EXPECT_NEAR(moved.z, 0, 0.2f);
}

TEST_F(Walking, KeysFeedTheRecordOnlyWhenTheirReadingChanges) {
    auto& input = engine.system<vh::InputSystem>();
    input.pressKey(vh::KeyCode::W);
    engine.runFrames(2);
    EXPECT_EQ(inputs->move, vh::Vec2(0, 1));
    // A stopped player: the record is emptied while the key is still held.
    inputs->move = vh::Vec2(0);
    // W held for ten more frames gives the same reading of (0, 1), so nothing is written over the
    // emptied record.
    engine.runFrames(10);
    EXPECT_EQ(inputs->move, vh::Vec2(0)) << "a held key is not a new input";
    // The reading now goes from (0, 1) to (1, 0), and that change is what fills the record again.
    input.releaseKey(vh::KeyCode::W);
    input.pressKey(vh::KeyCode::D);
    engine.runFrames(2);
    EXPECT_EQ(inputs->move, vh::Vec2(1, 0));
}

TEST_F(Walking, AnEmptyMoveStopsTheBodyAndTheSpeedFloatFallsToZero) {
    inputs->readDevices = false;
    inputs->move = vh::Vec2(0, 1);
    engine.runSeconds(1);
    inputs->move = vh::Vec2(0);
    engine.runSeconds(1);
    const vh::Vec3 rest = position();
    engine.runSeconds(0.5);
    EXPECT_NEAR(vh::vmath::distance(position(), rest), 0, 1e-3f);
    // Compared exactly: the float has to land on 0, not merely come close to it.
    EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
}

TEST_F(Walking, OffTheFloorItFallsAndADisabledControllerHoldsStill) {
    body.transform().setPosition(vh::Vec3(150, 5, 0));  // beyond the floor's edge
    engine.runSeconds(1);
    // A drop from rest under 9.81 would reach y = 0.1 at 9.81 units/s after one second, short of
    // both bounds.
    EXPECT_LT(position().y, -1.0f);
    EXPECT_LT(controller->verticalVelocity(), -10.0f);

    controller->setEnabled(false);
    // Taken in mid-fall, so an unchanged position shows that a disabled controller applies no
    // leftover speed either.
    const vh::Vec3 held = position();
    engine.runSeconds(0.5);
    EXPECT_EQ(position(), held);
}

// Whatever lets him fall out of the world (here: nothing under him past the
// floor's edge), once far below where he last stood he is put back there, on his feet.
TEST_F(Walking, OutOfTheWorldHeIsPutBackWhereHeLastStood) {
    inputs->readDevices = false;
    for (const vh::Vec3 lost : {vh::Vec3(150, 5, 0), vh::Vec3(0, 5, -160)}) {
        SCOPED_TRACE(lost.x);
        // Each round first stands at x = 3, which makes the place to return to a known one, apart
        // from the constructor's start at x = 0.
        body.transform().setPosition(vh::Vec3(3, 1.05f, 0));
        engine.runSeconds(0.5);
        ASSERT_TRUE(controller->grounded());
        const vh::Vec3 stood = position();
        body.transform().setPosition(lost);
        float lowest = lost.y;
        // Steps one frame at a time for 8 s, because the lowest point is gone as soon as the body
        // is put back; a single long run would show only the end position.
        for (int i = 0; i < 8 * 60; ++i) {
            engine.runSeconds(1.0 / 60);
            lowest = std::min(lowest, position().y);
        }
        EXPECT_LT(lowest, -40.0f) << "the fall out of the world happens";
        EXPECT_NEAR(position().x, stood.x, 0.01f);
        EXPECT_NEAR(position().y, stood.y, 0.05f);
        EXPECT_TRUE(controller->grounded());
        EXPECT_GE(log.count("Player fell out of the world; put back where he last stood"), 1);
    }
}

TEST_F(Walking, StoppedGameTimeMovesNothing) {
    inputs->readDevices = false;
    inputs->move = vh::Vec2(0, 1);
    vh::Time::setTimeScale(0);
    const vh::Vec3 start = position();
    engine.runSeconds(1);
    EXPECT_EQ(position(), start);
    // The scale is set by a static call, not on this fixture's engine, so it is put back for the
    // tests that follow.
    vh::Time::setTimeScale(1);
}

TEST(WalkingWithoutACapsule, StopsWithOneLineAFrame) {
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    vh::Log::setEcho(false);
    vh::GameObject& body = engine.createObject("Player");
    body.AddComponent<ThirdPersonInputs>();
    body.AddComponent<ThirdPersonController>();
    engine.runFrames(1);
    ASSERT_FALSE(log.lines().empty());
    // After a single frame the latest line has to name the component the body lacks.
    EXPECT_NE(log.lines().back().find("CharacterController"), std::string::npos);
}

}  // namespace
