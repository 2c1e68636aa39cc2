/*
 * Tests small camera, cursor and view-mode components by moving bodies through trigger volumes or
 * pressing keys. Bodies are placed directly and the engine is then run for a few frames so that
 * the overlaps are noticed. Key presses go through the input system and take effect in the next
 * frame. The checks read the active flags of objects, the application's cursor lock and the
 * settings of the chase camera.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "game/player/CamSwitchPoint.h"
#include "game/player/LockMouseC.h"
#include "game/player/MinimapOnOffC.h"
#include "game/player/SwitchAimModeC.h"
#include "game/player/VehicleCamera.h"
#include "game/player/camareonoff.h"
#include "tests/game/player/CameraRigScene.h"

using namespace camera_testing;

namespace {

// Two cameras, the player carrying the swapper, and three zones along x.
struct CameraZones : ::testing::Test {
    vh::Engine engine;
    vh::GameObject* cam1 = nullptr;
    vh::GameObject* cam2 = nullptr;
    vh::GameObject* player = nullptr;

    void SetUp() override {
        cam1 = &engine.createObject("InsideCam");
        cam2 = &engine.createObject("StreetCam");
        // Starts with the second camera showing, so that entering the first zone has a visible
        // effect.
        cam1->SetActive(false);
        // The zones are two units wide and ten apart, so a body standing at one centre is clear of
        // the others.
        box(engine, "CamOn", vh::Vec3(10, 1, 0), vh::Vec3(2, 2, 2), true).tag = "cameon";
        box(engine, "CamOff", vh::Vec3(20, 1, 0), vh::Vec3(2, 2, 2), true).tag = "cameoff";
        box(engine, "Other", vh::Vec3(30, 1, 0), vh::Vec3(2, 2, 2), true).tag = "Trigger";
        player = &walker(engine, "Player", vh::Vec3(0));
        auto& swapper = player->AddComponent<camareonoff>();
        swapper.cam1 = cam1;
        swapper.cam2 = cam2;
        // Runs once with the player outside the zones, so a later overlap counts as entering.
        engine.runFrames(1, kStep);
    }
    // Jumps straight to x without crossing what lies between. The frames afterwards give physics
    // time to report the change to the swapper.
    void walkTo(float x) {
        place(*player, vh::Vec3(x, 0, 0));
        engine.runFrames(2, kStep);
    }
    void expectCams(bool first, bool second) {
        EXPECT_EQ(cam1->activeSelf(), first);
        EXPECT_EQ(cam2->activeSelf(), second);
    }
};

TEST_F(CameraZones, CameOnBringsTheFirstCameraInAndCameOffTheSecond) {
    walkTo(10);
    expectCams(true, false);
    walkTo(0);  // leaving a zone changes nothing
    expectCams(true, false);
    walkTo(20);
    expectCams(false, true);
    walkTo(10);  // and the zones work again and again
    expectCams(true, false);
}

TEST_F(CameraZones, AZoneWithAnotherTagIsIgnored) {
    walkTo(30);
    // The same state as after set-up, so the zone has switched nothing.
    expectCams(false, true);
}

TEST(CamSwitchPointVolume, SwitchesItselfOffOnlyForItsTag) {
    vh::Engine engine;
    vh::GameObject& volume = box(engine, "SwitchPoint", vh::Vec3(5, 1, 0), vh::Vec3(2, 2, 2), true);
    volume.AddComponent<CamSwitchPoint>().m_Tag = "PlayerCar";
    vh::GameObject& walkerOnFoot = walker(engine, "Player", vh::Vec3(0));
    walkerOnFoot.tag = "Player";
    vh::GameObject& car = walker(engine, "Car", vh::Vec3(-5, 0, 0));
    car.tag = "PlayerCar";
    engine.runFrames(1, kStep);
    // The walker stays inside while the car arrives, so the volume must react to the tag of the
    // body entering and not to being occupied.
    place(walkerOnFoot, vh::Vec3(5, 0, 0));
    engine.runFrames(2, kStep);
    EXPECT_TRUE(volume.activeSelf());
    place(car, vh::Vec3(5, 0, 0));
    engine.runFrames(2, kStep);
    EXPECT_FALSE(volume.activeSelf());
}

struct MinimapKey : ::testing::Test {
    vh::Engine engine;
    // Initialised from the engine, so it has to be declared after it.
    vh::InputSystem& input = engine.system<vh::InputSystem>();
    vh::GameObject* minimap = nullptr;
    MinimapOnOffC* toggle = nullptr;

    void SetUp() override {
        minimap = &engine.createObject("MinimapCamera");
        toggle = &engine.createObject("HUD").AddComponent<MinimapOnOffC>();
        toggle->minimapCam = minimap;
        engine.runFrames(1);
    }
    // The key stays down after this call. It must be released before pressing it again counts as a
    // new press.
    void press(vh::KeyCode key) {
        input.pressKey(key);
        engine.runFrames(1);
    }
    void release(vh::KeyCode key) {
        input.releaseKey(key);
        engine.runFrames(1);
    }
};

TEST_F(MinimapKey, EachPressOfMFlipsTheMinimapCamera) {
    press(vh::KeyCode::M);
    EXPECT_FALSE(minimap->activeSelf());
    engine.runFrames(10);
    EXPECT_FALSE(minimap->activeSelf()) << "holding the key is one press";
    release(vh::KeyCode::M);
    press(vh::KeyCode::M);
    EXPECT_TRUE(minimap->activeSelf());
}

TEST_F(MinimapKey, OtherKeysAndAMissingCameraChangeNothing) {
    press(vh::KeyCode::N);
    EXPECT_TRUE(minimap->activeSelf());
    release(vh::KeyCode::N);
    // The pointer is cleared on the component only; the test still holds the camera and can see
    // that it stays on.
    toggle->minimapCam = nullptr;
    press(vh::KeyCode::M);
    EXPECT_TRUE(minimap->activeSelf());
}

TEST(LockMouse, HoldsTheCursorWhileTheLevelPlaysAndNeverInAWindowOrMenu) {
    vh::Engine engine;
    vh::GameObject& player = engine.createObject("Player");
    auto& lock = player.AddComponent<LockMouseC>();
    EXPECT_EQ(engine.app().cursorLock, vh::CursorLockMode::None);
    // The lock is taken when the component runs, not when it is added, so the cursor is still free
    // before this frame.
    engine.runFrames(1);
    EXPECT_EQ(engine.app().cursorLock, vh::CursorLockMode::Locked);
    engine.time().timeScale = 0;  // paused: the pause window waits for a click
    engine.runFrames(1);
    EXPECT_EQ(engine.app().cursorLock, vh::CursorLockMode::None);
    engine.time().timeScale = 1;
    engine.runFrames(1);
    EXPECT_TRUE(lock.locked);
    EXPECT_EQ(engine.app().cursorLock, vh::CursorLockMode::Locked);
    engine.Destroy(player);  // the level scene goes: the menus get a free cursor
    // Destruction is carried out in the frame, and that is when the cursor is released.
    engine.runFrames(1);
    EXPECT_EQ(engine.app().cursorLock, vh::CursorLockMode::None);
}

TEST(SwitchAimMode, DropsTheChaseCameraBehindTheShoulderAndBack) {
    vh::Engine engine;
    auto& camera = engine.createObject("CameraRig").AddComponent<Utiltiy::VehicleCamera>();
    auto& aim = engine.createObject("Player").AddComponent<SwitchAimModeC>();
    aim.chaseCamera = &camera;
    // Distinct values for the normal view make sure that the return trip restores these and not
    // the camera's defaults.
    aim.targetHeightNormal = 0.5f;
    aim.angleNormal = 15;
    aim.distanceNormal = 3.5f;
    engine.runFrames(1);
    // The key and the aim button lead to the same toggle; the direct call further down takes
    // effect at once, without a frame.
    engine.system<vh::InputSystem>().pressKey(vh::KeyCode::P);
    engine.runFrames(1);
    EXPECT_TRUE(aim.aiming);
    EXPECT_FLOAT_EQ(camera.height, aim.targetHeightRayCast);
    EXPECT_FLOAT_EQ(camera.Angle, aim.angleRayCast);
    EXPECT_FLOAT_EQ(camera.distance, aim.distanceRayCast);
    aim.SwitchMode();  // the aim button
    EXPECT_FALSE(aim.aiming);
    EXPECT_FLOAT_EQ(camera.height, 0.5f);
    EXPECT_FLOAT_EQ(camera.Angle, 15);
    EXPECT_FLOAT_EQ(camera.distance, 3.5f);
}

}  // namespace
