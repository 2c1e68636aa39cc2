/*
 * Runs two camera components in small scenes and checks where they stand and look after simulated
 * time. The chase tests start with a player at the origin and a camera far away, usually let the
 * opening hold pass, then change one thing, such as the player's yaw, the time scale, a wall or
 * the selected view, and step the engine again. The follow tests use a bare target and camera and
 * check one movement mode at a time. Loops over single frames check the path taken, while longer
 * runs check only where the camera comes to rest.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/levels/MovieMaker.h"
#include "game/player/CameraClearance.h"
#include "game/player/CameraScript.h"
#include "game/player/VehicleCamera.h"
#include "tests/game/player/CameraRigScene.h"

using namespace camera_testing;
using Utiltiy::VehicleCamera;

namespace {

constexpr int kWallLayer = 8;
constexpr float kPitch = 20 * vh::vmath::kDeg2Rad;

// The player at the origin facing +z, and the chase camera somewhere else.
struct ChaseCamera : ::testing::Test {
    vh::Engine engine;
    vh::GameObject* player = nullptr;
    vh::GameObject* cameraObject = nullptr;
    VehicleCamera* chase = nullptr;

    void SetUp() override {
        player = &walker(engine, "Player", vh::Vec3(0));
        cameraObject = &engine.createObject("PlayerCam");
        // Far from any place the chase would choose, so a camera that is still holding can be told
        // from one that follows.
        cameraObject->transform().setPosition(vh::Vec3(30, 30, 30));
        chase = &cameraObject->AddComponent<VehicleCamera>();
        chase->target = player;
    }
    // Past the hold at the start of the level.
    void settle() { engine.runSeconds(1); }
    float cameraYaw() const { return yawOf(*cameraObject); }
    float distanceFromLookPoint() const {
        // The camera orbits a point chase->height above the player's position, not the position
        // itself, so its distance is measured from there.
        return vh::vmath::distance(cameraObject->transform().position(),
                                   player->transform().position() + vh::Vec3(0, chase->height, 0));
    }
};

TEST_F(ChaseCamera, HoldsStillAtTheStartThenSitsBehindAndAboveTheTarget) {
    // The camera is still held at 0.75 s and in place by 0.9 s, so the hold ends between the two;
    // settle() waits a full second to be past it.
    engine.runSeconds(0.75);
    EXPECT_EQ(cameraObject->transform().position(), vh::Vec3(30, 30, 30))
        << "held once when created and once more when it first runs";
    engine.runSeconds(0.15);
    // With a distance of 5, a pitch of 20 degrees and a look point 1 above the origin, this is
    // about (0, 2.71, -4.70).
    const vh::Vec3 expected(0, 1 + 5 * std::sin(kPitch), -5 * std::cos(kPitch));
    const vh::Vec3 at = cameraObject->transform().position();
    EXPECT_NEAR(at.x, expected.x, 1e-3f);
    EXPECT_NEAR(at.y, expected.y, 1e-3f);
    EXPECT_NEAR(at.z, expected.z, 1e-3f);
    EXPECT_NEAR(cameraObject->transform().eulerAngles().x, 20, 1e-2f);
    EXPECT_GT(cameraObject->transform().forward().z, 0.9f) << "looking the way the player faces";
}

TEST_F(ChaseCamera, TheYawFollowsCriticallyDampedWithoutOvershoot) {
    settle();
    player->transform().setEulerAngles(vh::Vec3(0, 90, 0));
    // After one smoothing time a critically damped spring has covered
    // 1 - 3 e^-2 of the way.
    engine.runSeconds(chase->smooth);
    // The factor is about 0.594, so the yaw should be near 53.5 of the 90 degrees; the tolerance
    // of 2 leaves room for stepping in frames.
    EXPECT_NEAR(cameraYaw(), 90 * (1 - 3 * std::exp(-2.0f)), 2.0f);
    float previous = cameraYaw();
    // Two more seconds, frame by frame: the yaw may neither fall back nor pass 90, which a check
    // of the final value alone would miss.
    for (int i = 0; i < 120; ++i) {
        engine.frame(1.0f / 60);
        EXPECT_GE(cameraYaw(), previous - 1e-3f);
        EXPECT_LE(cameraYaw(), 90 + 1e-3f);
        previous = cameraYaw();
    }
    EXPECT_NEAR(cameraYaw(), 90, 0.05f);
    EXPECT_NEAR(distanceFromLookPoint(), chase->distance, 1e-3f) << "and stays at its distance";
}

TEST_F(ChaseCamera, TheYawTurnsAlongTheShorterArc) {
    player->transform().setEulerAngles(vh::Vec3(0, 10, 0));
    settle();
    // From 10 to 350 degrees is 20 degrees through zero but 340 the other way. The yaw is read as
    // a signed angle, so the short way stays between 10 and -10.
    player->transform().setEulerAngles(vh::Vec3(0, 350, 0));
    for (int i = 0; i < 90; ++i) {
        engine.frame(1.0f / 60);
        const float yaw = cameraYaw();
        EXPECT_TRUE(yaw >= -10.01f && yaw <= 10.01f) << "went the long way, at " << yaw;
    }
    EXPECT_NEAR(cameraYaw(), -10, 0.1f);
}

TEST_F(ChaseCamera, AtTimeScaleZeroItHoldsAndKeepsAFiniteState) {
    settle();
    vh::Time::setTimeScale(0);
    player->transform().setEulerAngles(vh::Vec3(0, 90, 0));
    const vh::Vec3 held = cameraObject->transform().position();
    engine.runFrames(5);
    // With the scale at zero no game time passes, and a velocity worked out by dividing by the
    // frame time would become infinite or NaN. Such a value would also spoil the turn to 90
    // degrees once time runs again.
    EXPECT_TRUE(std::isfinite(chase->yVelocity));
    EXPECT_NEAR(vh::vmath::distance(cameraObject->transform().position(), held), 0, 1e-4f);
    vh::Time::setTimeScale(1);
    engine.runSeconds(2);
    EXPECT_NEAR(cameraYaw(), 90, 0.05f);
}

struct SightCase {
    int mask;
    bool blocked;  // the wall is on a layer of the mask
};

class LineOfSight : public ChaseCamera, public ::testing::WithParamInterface<SightCase> {};

// A wall behind the player, its face at z = -2.9, on the wall layer; the
// player's own capsule is on the wall layer too and must not count. A blocked
// camera stops a sphere's radius in front of the wall, never in it.
TEST_P(LineOfSight, TheCameraPullsInOnlyForLayersInTheMask) {
    // The wall is 0.2 thick and centred at z = -3, which puts its near face at -2.9. An unblocked
    // camera sits at about z = -4.70, so the wall stands between it and the player.
    box(engine, "Wall", vh::Vec3(0, 0, -3), vh::Vec3(20, 20, 0.2f)).layer = kWallLayer;
    player->layer = kWallLayer;
    chase->lineOfSightMask = GetParam().mask;
    settle();
    if (!GetParam().blocked) {
        EXPECT_NEAR(distanceFromLookPoint(), 5, 1e-2f);
        return;
    }
    // Positive while the camera is on the player's side of the wall. The lower bound keeps it
    // about a sphere's radius away, and the upper one stops it from being pulled in much further
    // than needed.
    const float gap = cameraObject->transform().position().z + 2.9f;
    EXPECT_GE(gap, Utiltiy::CameraClearance::kRadius * 0.9f);
    EXPECT_LT(gap, 0.6f);
}

// An empty mask and a mask holding only layer 9 both miss the wall on layer 8; the mask with bit 8
// and -1, which has every bit set, both include it.
INSTANTIATE_TEST_SUITE_P(ByMask, LineOfSight,
                         ::testing::Values(SightCase{0, false}, SightCase{1 << 9, false},
                                           SightCase{1 << kWallLayer, true}, SightCase{-1, true}));

TEST_F(ChaseCamera, AFixedViewTakesItsPositionAndTurnsTowardsItsRotation) {
    settle();
    vh::GameObject& view = engine.createObject("View");
    view.transform().setPosition(vh::Vec3(4, 2, 4));
    view.transform().setEulerAngles(vh::Vec3(0, 180, 0));
    chase->cameraSwitchView[1] = &view;
    // Switch counts the views from 1, so 2 selects cameraSwitchView[1].
    chase->Switch = 2;
    engine.frame(1.0f / 60);
    EXPECT_EQ(cameraObject->transform().position(), vh::Vec3(4, 2, 4));
    const float firstAngle =
        vh::vmath::angle(cameraObject->transform().rotation(), view.transform().rotation());
    // The camera starts 180 degrees away from the view's rotation. The position jumps in one
    // frame, but the rotation is eased and still has more than half the turn to go.
    EXPECT_GT(firstAngle, 90) << "turns by a fraction only";
    engine.runSeconds(3);
    EXPECT_LT(vh::vmath::angle(cameraObject->transform().rotation(), view.transform().rotation()),
              1.0f);
}

TEST_F(ChaseCamera, AViewIndexBeyondTheViewsStopsWithALogLine) {
    vh::ScopedLogRecorder log;
    vh::Log::setEcho(false);
    settle();
    const vh::Vec3 at = cameraObject->transform().position();
    // Switch 4 asks for index 3, one past the three viewpoints. The camera must stay where it was,
    // and the log line must name that index.
    chase->Switch = 4;
    engine.runFrames(2);
    EXPECT_EQ(cameraObject->transform().position(), at);
    bool logged = false;
    for (const auto& line : log.lines())
        logged = logged || line.find("cameraSwitchView[3]") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(ChaseCamera, TheMovieMakerFillsItsViewpointsByFieldName) {
    vh::GameObject* views[3] = {&engine.createObject("Pos1"), &engine.createObject("Pos2"),
                                &engine.createObject("Pos3")};
    auto& maker = engine.createObject("MovieMaker").AddComponent<MovieMaker>();
    maker.Cam = cameraObject;
    maker.Human = player;
    maker.pos1 = views[0];
    maker.pos2 = views[1];
    maker.pos3 = views[2];
    engine.runFrames(1);
    maker.SwitchCam();
    EXPECT_EQ(maker.focusCamera(), chase);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(chase->cameraSwitchView[i].get(), views[i]);
}

// The simple follow camera.
struct FollowCamera : ::testing::Test {
    vh::Engine engine;
    vh::GameObject* target = nullptr;
    vh::GameObject* cam = nullptr;
    CameraScript* script = nullptr;

    void SetUp() override {
        target = &engine.createObject("Target");
        // The camera starts at the origin and the target is 10 along x, so the camera's x is the
        // distance covered in the glide tests.
        target->transform().setPosition(vh::Vec3(10, 0, 0));
        cam = &engine.createObject("Camera");
        script = &cam->AddComponent<CameraScript>();
        script->Target = target;
    }
};

TEST_F(FollowCamera, LerpGlidesInAndStopsOnceWithinStopDistance) {
    script->CamProperty = CameraProperty::Lerp;
    script->Speed = 3;
    script->StopDistance = 2;
    // Speed 3 times 0.1 s gives 0.3 of the 10 units, which is 3.
    engine.frame(0.1f);
    EXPECT_NEAR(cam->transform().position().x, 3, 1e-4f)
        << "a fraction Speed x frame time of the way";
    engine.runSeconds(3);
    // Movement ends once x reaches 8, which is 2 short of the target. The last step starts just
    // outside that distance and covers only a small fraction of it, so x ends slightly above 8.
    const float x = cam->transform().position().x;
    EXPECT_GE(x, 8 - 1e-3f);
    EXPECT_LT(x, 8.5f) << "the last step lands just inside the stop distance";
    engine.runSeconds(1);
    EXPECT_EQ(cam->transform().position().x, x);
}

TEST_F(FollowCamera, ALongFrameDoesNotOvershootTheTarget) {
    script->CamProperty = CameraProperty::Lerp;
    script->Speed = 3;
    // Speed times the frame time is 3 here, which would carry the camera to x = 30 if the fraction
    // were not limited to 1.
    engine.frame(1.0f);
    EXPECT_NEAR(cam->transform().position().x, 10, 1e-4f);
}

TEST_F(FollowCamera, RotateAroundCirclesTheTargetAboutTheUpAxis) {
    script->CamProperty = CameraProperty::RotateAround;
    script->Speed = 90;
    // 90 degrees a second for one second takes the camera from (0, 0, 0) to 10 units beside the
    // target at (10, 0, 0). The sign of z is left open, so either direction of turn passes.
    engine.runSeconds(1);
    const vh::Vec3 at = cam->transform().position();
    EXPECT_NEAR(vh::vmath::distance(at, target->transform().position()), 10, 1e-3f);
    EXPECT_NEAR(at.y, 0, 1e-4f);
    EXPECT_NEAR(at.x, 10, 1e-2f);
    EXPECT_NEAR(std::abs(at.z), 10, 1e-2f) << "a quarter turn round";
}

TEST_F(FollowCamera, NoneLeavesTheCameraWhereItIs) {
    // CamProperty keeps its default here; the speed is set so that a camera at rest is due to the
    // mode and not to a zero speed.
    script->Speed = 5;
    engine.runSeconds(1);
    EXPECT_EQ(cam->transform().position(), vh::Vec3(0));
}

}  // namespace
