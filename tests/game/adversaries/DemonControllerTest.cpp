// The touch-steered demon: held side buttons walk it, "Up" jumps only from the
// ground, gravity pulls it down while airborne, and the clips follow.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/TouchGestures.h"
#include "game/adversaries/DemonController.h"

namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

class DemonScene : public ::testing::Test {
protected:
    vh::ScopedLogRecorder log;
    vh::Engine engine;
    vh::InputSystem& input = engine.system<vh::InputSystem>();
    vh::GameObject& floor = engine.createObject("Floor");
    vh::GameObject& demon = engine.createObject("demon");
    vh::GameObject& controls = engine.createObject("Controls");
    vh::Animation* clips = nullptr;
    vh::CharacterController* capsule = nullptr;
    DemonController* steer = nullptr;
    // Screen points of the three buttons and of empty space.
    std::map<std::string, vh::Vec2> where{
        {"Left", {50, 500}}, {"Right", {150, 500}}, {"Up", {900, 500}}, {"", {500, 100}}};
    // Keyed by the screen x, so the buttons need different x values. The picker looks up the same
    // stored floats, so exact comparison works; 500, the empty spot, finds nothing.
    std::map<float, vh::GameObject*> buttons;

    void SetUp() override {
        // A 1-unit slab centred at -0.5 puts the walking surface at y 0, where the height checks
        // expect the feet.
        floor.transform().setPosition({0, -0.5f, 0});
        floor.AddComponent<vh::BoxCollider>().size = {200, 1, 200};
        capsule = &demon.AddComponent<vh::CharacterController>();
        capsule->center = {0, 1, 0};
        clips = &demon.AddComponent<vh::Animation>();
        clips->playAutomatically = false;
        for (const char* clip : {"idle", "walk", "jump"})
            clips->AddClip(clip, 1, vh::WrapMode::Loop);
        for (const char* name : {"Left", "Right", "Up"})
            buttons[where[name].x] = &engine.createObject(name);
        engine.system<vh::TouchGestures>().setWorldPicker([this](vh::Vec2 p) -> vh::GameObject* {
            auto it = buttons.find(p.x);
            return it == buttons.end() ? nullptr : it->second;
        });
        steer = &controls.AddComponent<DemonController>();
        // Thirty frames, 0.6 s, let the capsule find the ground and the idle clip fade in before a
        // test acts.
        settle();
    }

    void settle() {
        for (int i = 0; i < 30; ++i) engine.frame(kStep);
    }
    void press(const std::string& button, int finger = 1) {
        input.beginTouch(finger, where[button]);
    }
    void release(int finger = 1) { input.endTouch(finger); }
    void frames(int n) { engine.runFrames(n, kStep); }
    // The clip the demon has faded into.
    std::string leadingClip() {
        // Several clips can play at once during a fade, so the greatest weight decides. The result
        // is empty if no playing clip has a weight above 0, and a tie keeps the earlier name.
        std::string best;
        float weight = 0;
        for (const char* clip : {"idle", "walk", "jump"})
            if (clips->IsPlaying(clip) && clips->state(clip)->weight > weight) {
                best = clip;
                weight = clips->state(clip)->weight;
            }
        return best;
    }
};

TEST_F(DemonScene, FindsTheDemonAndRestsIdleOnTheGround) {
    EXPECT_EQ(steer->demon.get(), &demon);
    EXPECT_EQ(steer->controller.get(), capsule);
    EXPECT_TRUE(capsule->isGrounded());
    EXPECT_EQ(leadingClip(), "idle");
}

TEST_F(DemonScene, HoldingASideWalksThatWayAndLettingGoStops) {
    press("Right");
    frames(50);  // one second
    // One second at 0.7 units/s; the 100 frames to the left below give twice that, 1.4.
    EXPECT_NEAR(demon.transform().position().x, 0.7f, 0.03f);
    EXPECT_NEAR(demon.transform().localEulerAngles().y, 90, 0.01f);
    EXPECT_EQ(leadingClip(), "walk");
    release();
    frames(1);
    // The place is read one frame after the release, so the frame that handles the lifted finger
    // does not count as drift.
    const float stoppedAt = demon.transform().position().x;
    frames(30);
    EXPECT_FLOAT_EQ(demon.transform().position().x, stoppedAt);
    EXPECT_EQ(leadingClip(), "idle");

    press("Left");
    frames(100);
    EXPECT_NEAR(demon.transform().position().x, stoppedAt - 1.4f, 0.05f);
    EXPECT_NEAR(demon.transform().localEulerAngles().y, 270, 0.01f) << "-90 degrees";
    // The button is still held here, so 0 shows that the sideways part is cleared after use and
    // has to be set anew while the touch lasts.
    EXPECT_EQ(steer->moveDirection.x, 0) << "reset after every move";
}

TEST_F(DemonScene, TouchesElsewhereDoNotSteer) {
    press("");
    frames(30);
    EXPECT_NEAR(demon.transform().position().x, 0, 1e-4f);
    EXPECT_EQ(leadingClip(), "idle") << "the idle fade waits for no touches";
    release();
    press("Up");  // not a walking button
    frames(2);
    EXPECT_NEAR(demon.transform().position().x, 0, 1e-4f);
}

TEST_F(DemonScene, UpJumpsFromTheGroundOnlyAndGravityBringsItBack) {
    press("Up");
    frames(1);
    release();
    // The jump sets 3 units/s and one 0.02 s step of gravity takes 0.1, leaving about 2.9.
    EXPECT_GT(steer->moveDirection.y, 2.8f);
    frames(10);
    EXPECT_FALSE(capsule->isGrounded());
    EXPECT_GT(demon.transform().position().y, 0.4f);
    EXPECT_EQ(leadingClip(), "jump");
    // Roughly 1.9 by now. A second jump would lift it back to about 2.9, so a lower value after
    // the airborne press shows that no new jump began.
    const float vy = steer->moveDirection.y;

    press("Up", 2);  // airborne: ignored
    frames(1);
    release(2);
    EXPECT_LT(steer->moveDirection.y, vy);

    // Up at 3 units/s under 5 units/s²: back down after about 1.2 s.
    frames(60);
    EXPECT_TRUE(capsule->isGrounded());
    EXPECT_NEAR(demon.transform().position().y, 0, 0.05f);
}

TEST_F(DemonScene, DisabledItHearsNoTouchesAndUnsubscribes) {
    auto& gestures = engine.system<vh::TouchGestures>();
    EXPECT_EQ(gestures.subscriptionCount(), 3u);
    steer->setEnabled(false);
    EXPECT_EQ(gestures.subscriptionCount(), 0u);
    press("Right");
    frames(20);
    EXPECT_NEAR(demon.transform().position().x, 0, 1e-4f);
    steer->setEnabled(true);
    EXPECT_EQ(gestures.subscriptionCount(), 3u);
    // The finger has been down since before the component was enabled again, and the held touch
    // steers all the same: 0.4 s at 0.7 units/s is 0.28.
    frames(20);
    EXPECT_GT(demon.transform().position().x, 0.2f);
    engine.Destroy(controls);
    // The frame lets the destruction take effect, and the subscriptions go with the component.
    frames(1);
    EXPECT_EQ(gestures.subscriptionCount(), 0u);
}

TEST(DemonMissing, NoDemonInTheSceneStopsQuietlyEveryFrame) {
    vh::ScopedLogRecorder log;
    // A bare engine replaces the fixture, whose scene has a demon. The failed search must end in a
    // log line that names it, while the frames go on.
    vh::Engine engine;
    engine.createObject("Controls").AddComponent<DemonController>();
    engine.runFrames(3, kStep);
    EXPECT_GE(log.lines().size(), 1u);
    EXPECT_TRUE(log.lines().front().find("demon") != std::string::npos) << log.lines().front();
}

}  // namespace
