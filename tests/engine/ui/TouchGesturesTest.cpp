/*
 * Checks how touches become start, down and up events for subscribed handlers, and which object
 * each event names. A listener component subscribes when enabled, unsubscribes when disabled and
 * writes each event down as text. The tests queue touches, run frames and compare the texts. The
 * picked object comes from the UI or, where no widget is hit, from a replaceable world picker.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TouchGestures.h"
#include "engine/ui/UIRect.h"

namespace vh {
namespace {

// Subscribes like a touch-steered character and writes down what it hears.
class GestureListener : public Component {
    VH_COMPONENT(GestureListener)
public:
    std::vector<std::string> heard;
    void OnEnable() override {
        auto& g = gameObject().engine().system<TouchGestures>();
        // Builds one handler per event kind. The handlers keep this component's address, so they
        // must not run after it is gone. The label is a string literal and outlives them.
        auto note = [this](const char* what) {
            return [this, what](const GestureTouch& t) {
                // The reference can be empty, when nothing lies under the finger; that is written
                // as "none".
                GameObject* picked = t.pickedObject.get();
                heard.push_back(std::string(what) + ":" + (picked ? picked->name : "none") + ":" +
                                std::to_string(t.touchCount));
            };
        };
        ids = {g.subscribe(GestureEvent::TouchStart, *this, note("start")),
               g.subscribe(GestureEvent::TouchDown, *this, note("down")),
               g.subscribe(GestureEvent::TouchUp, *this, note("up"))};
    }
    // The stale ids may stay in the list, because the next OnEnable replaces it whole.
    void OnDisable() override {
        for (auto id : ids) gameObject().engine().system<TouchGestures>().unsubscribe(id);
    }
    std::vector<TouchGestures::SubscriptionId> ids;
};

struct GestureFixture : ::testing::Test {
    Engine engine;
    InputSystem& input = engine.system<InputSystem>();
    GameObject& canvas = engine.createObject("Canvas");
    GestureListener* listener = nullptr;

    void SetUp() override {
        canvas.AddComponent<Canvas>();
        button("Left", 0);
        button("Right", 200);
        listener = &engine.createObject("demon").AddComponent<GestureListener>();
    }
    void button(const char* name, float x) {
        GameObject& b = engine.createObject(name, &canvas.transform());
        UIRect& r = b.AddComponent<UIRect>();
        r.anchorMin = r.anchorMax = r.pivot = {0, 1};  // top-left corner
        r.anchoredPosition = {x, 0};
        r.sizeDelta = {100, 100};
        b.AddComponent<Image>();
    }
};

TEST_F(GestureFixture, StartDownAndUpCarryThePickedObject) {
    // The Right button covers x 200..300 and y 0..100, so this touch is inside it.
    input.beginTouch(1, {250, 50});
    engine.frame(1 / 60.f);
    engine.frame(1 / 60.f);
    input.endTouch(1);
    engine.frame(1 / 60.f);
    // The first frame gives both start and down, the second another down, and the frame after the
    // lift gives only up.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"start:Right:1", "down:Right:1",
                                                         "down:Right:1", "up:Right:1"}));
}

TEST_F(GestureFixture, NothingUnderTheFingerUsesTheWorldPicker) {
    input.beginTouch(1, {600, 400});
    engine.frame(1 / 60.f);
    GameObject& floor = engine.createObject("Floor");
    // The picker is installed while the finger is already down. The next down event names the
    // floor, so picking is repeated during the touch rather than kept from its start.
    engine.system<TouchGestures>().setWorldPicker([&](Vec2) { return &floor; });
    engine.frame(1 / 60.f);
    EXPECT_EQ(listener->heard,
              (std::vector<std::string>{"start:none:1", "down:none:1", "down:Floor:1"}));
}

TEST_F(GestureFixture, DisabledOrDestroyedListenersHearNothing) {
    // Disabling runs OnDisable, which takes back the three subscriptions before the touch begins.
    listener->setEnabled(false);
    input.beginTouch(1, {50, 50});
    engine.frame(1 / 60.f);
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_EQ(engine.system<TouchGestures>().subscriptionCount(), 0u);

    // A handler whose owner vanishes without unsubscribing is dropped, not called.
    auto& other = engine.createObject("other").AddComponent<GestureListener>();
    EXPECT_EQ(engine.system<TouchGestures>().subscriptionCount(), 3u);
    other.ids.clear();  // forget to unsubscribe
    // With its ids cleared, OnDisable has nothing to unsubscribe. The finger is still down, so the
    // coming frames have down events to deliver while three handlers point at a dead owner.
    engine.Destroy(other.gameObject());
    engine.frame(1 / 60.f);
    engine.frame(1 / 60.f);
    EXPECT_EQ(engine.system<TouchGestures>().subscriptionCount(), 0u);
}

}  // namespace
}  // namespace vh
