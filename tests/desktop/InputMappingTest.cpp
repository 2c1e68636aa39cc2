/*
 * Checks the way from a device to the game: SDL scancodes and pad buttons become key codes, a
 * mouse press becomes a touch, and held keys or a pad's stick move the on-screen joystick. The
 * mapping tests call plain functions, while the feeder and stick tests need an engine, whose input
 * system carries the state from one step to the next.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/desktop/SdlInputFeeder.h"
#include "engine/input/desktop/SdlKeyMap.h"
#include "engine/input/desktop/VirtualStick.h"
#include "engine/ui/Joystick.h"

namespace vh {
namespace {

TEST(SdlKeyMap, GameKeysMapByPosition) {
    EXPECT_EQ(keyFromScancode(SDL_SCANCODE_W), KeyCode::W);
    EXPECT_EQ(keyFromScancode(SDL_SCANCODE_F), KeyCode::F);
    EXPECT_EQ(keyFromScancode(SDL_SCANCODE_ESCAPE), kBackKey);
    EXPECT_EQ(keyFromScancode(SDL_SCANCODE_0), KeyCode::Alpha0);
    EXPECT_EQ(keyFromScancode(SDL_SCANCODE_9), KeyCode::Alpha9);
    EXPECT_EQ(keyFromScancode(SDL_SCANCODE_F12), KeyCode::F12);
    EXPECT_EQ(keyFromScancode(SDL_SCANCODE_LEFT), KeyCode::LeftArrow);
    // A key the game has no use for gives an empty optional, not some default key.
    EXPECT_FALSE(keyFromScancode(SDL_SCANCODE_KP_5).has_value());
}

TEST(SdlInputFeeder, PadButtonsStandForTheGameKeys) {
    EXPECT_EQ(SdlInputFeeder::keyForPadButton(SDL_CONTROLLER_BUTTON_A), KeyCode::Space);
    EXPECT_EQ(SdlInputFeeder::keyForPadButton(SDL_CONTROLLER_BUTTON_B), kBackKey);
    EXPECT_EQ(SdlInputFeeder::keyForPadButton(SDL_CONTROLLER_BUTTON_X), KeyCode::F);
    EXPECT_EQ(SdlInputFeeder::keyForPadButton(SDL_CONTROLLER_BUTTON_Y), KeyCode::P);
    EXPECT_FALSE(SdlInputFeeder::keyForPadButton(SDL_CONTROLLER_BUTTON_LEFTSTICK).has_value());
}

TEST(SdlInputFeeder, MouseEventsBecomeATouchInDrawablePixels) {
    Engine e;
    SdlInputFeeder feeder(e);
    feeder.setPixelScale({2, 2});  // HiDPI: twice the pixels of window points
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 50;
    EXPECT_TRUE(feeder.handle(down));
    e.frame(1 / 60.f);
    const Touch* t = e.system<InputSystem>().touch(kMouseFingerId);
    ASSERT_NE(t, nullptr);
    // (100, 50) in window points times 2 is (200, 100); y is scaled but not flipped.
    EXPECT_EQ(t->position, Vec2(200, 100));
}

TEST(VirtualStick, DeadZoneRescaleAndCombination) {
    // This push is about 0.14 long, inside the dead zone, and reads as exactly zero.
    EXPECT_EQ(VirtualStick::padValue({0.1f, 0.1f}), Vec2(0));
    const Vec2 full = VirtualStick::padValue({0, -1});  // pads report up as negative y
    EXPECT_NEAR(full.y, 1, 1e-5);
    // The range beyond the dead zone is stretched back to 0..1: with a dead zone of 0.2, (0.6 -
    // 0.2) / 0.8 = 0.5.
    EXPECT_NEAR(VirtualStick::padValue({0.6f, 0}).x, 0.5f, 1e-5);
    // A diagonal of length 1.41 is cut to 1, so two keys at once push no harder than one.
    EXPECT_NEAR(glm::length(VirtualStick::combine({1, 1}, {0, 0})), 1, 1e-5);
}

TEST(VirtualStick, KeysHoldTheJoystickAndLettingGoReleasesIt) {
    Engine e;
    GameObject& target = e.createObject("player");
    auto& stick = e.createObject("stick").AddComponent<Joystick>();
    stick.setAxisTargets(&target);
    InputSystem& input = e.system<InputSystem>();
    VirtualStick vs;
    input.pressKey(KeyCode::W);
    // update() turns the held key into a touch on the joystick, and the frame after it moves the
    // target, so the two calls keep this order.
    vs.update(e, {0, 0});
    e.frame(0.5f);
    EXPECT_TRUE(stick.touched());
    EXPECT_NEAR(stick.rawValue().y, 1, 1e-5);
    EXPECT_GT(target.transform().position().z, 0);  // walked forward
    input.releaseKey(KeyCode::W);
    // Releasing the key changes the joystick only through this second update(); no further frame
    // is needed.
    vs.update(e, {0, 0});
    EXPECT_FALSE(stick.touched());
    EXPECT_EQ(stick.rawValue(), Vec2(0));
}

}  // namespace
}  // namespace vh
