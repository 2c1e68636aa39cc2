/*
 * Checks buttons, images and sliders through their own methods, without touches. A press or a
 * value change calls two kinds of receiver: bindings, which name a component method as text and
 * are looked up when run, and listeners, which are plain callbacks. A logging component serves as
 * the binding target, so one list shows which calls arrived and in what order. Error messages are
 * captured separately, since a failing receiver must be reported without stopping the rest.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace vh {

// A handler target for bindings: notes every call.
class UiCallLog : public Component {
    VH_COMPONENT(UiCallLog)
public:
    std::vector<std::string> calls;
    void ping() { calls.push_back("ping"); }
    void level(int i) { calls.push_back("level " + std::to_string(i)); }
    void scene(std::string s) { calls.push_back("scene " + s); }
    // Rounded to a whole number so that the expected text does not depend on how a float is
    // printed.
    void amount(float f) {
        calls.push_back("amount " + std::to_string(static_cast<int>(std::lround(f))));
    }
};
// Bindings find a method by the name given here; one that is not listed cannot be bound.
VH_REGISTER_COMPONENT(UiCallLog) {
    c.method("ping", &UiCallLog::ping);
    c.method("level", &UiCallLog::level);
    c.method("scene", &UiCallLog::scene);
    c.method("amount", &UiCallLog::amount);
}

namespace {

// The target is held as a Ref, so a binding can outlive its object and report it missing instead
// of following a dead pointer.
Binding bind(GameObject& target, std::string method, std::vector<BindingArg> args = {}) {
    return Binding{Ref<GameObject>(&target), "UiCallLog", std::move(method), std::move(args)};
}
// The kind and the field that carries the value are set together, because the kind tells which
// field counts.
BindingArg intArg(int i) {
    BindingArg a;
    a.kind = BindingArg::Kind::Int;
    a.i = i;
    return a;
}
BindingArg stringArg(std::string s) {
    BindingArg a;
    a.kind = BindingArg::Kind::String;
    a.s = std::move(s);
    return a;
}

struct ButtonFixture : ::testing::Test {
    Engine engine;
    GameObject& canvasObject = engine.createObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    GameObject& handler = engine.createObject("Handler");
    UiCallLog& log = handler.AddComponent<UiCallLog>();
    GameObject& buttonObject = engine.createObject("Play", &canvasObject.transform());
    Button& button = buttonObject.AddComponent<Button>();

    void SetUp() override {
        button.onClick = {bind(handler, "ping"), bind(handler, "level", {intArg(3)}),
                          bind(handler, "scene", {stringArg("Loading")})};
        // The listener writes into the same list as the bindings, which makes their relative order
        // visible.
        button.addListener([this] { log.calls.push_back("listener"); });
    }
};

TEST_F(ButtonFixture, PressRunsBindingsInOrderThenListeners) {
    EXPECT_TRUE(button.press());
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"ping", "level 3", "scene Loading", "listener"}));
}

TEST_F(ButtonFixture, PressDoesNothingWhenItCannotBePressed) {
    struct Case {
        const char* why;
        std::function<void()> make, undo;
    };
    // An entry breaks one condition and then restores it. The two inactive cases share a message,
    // since an inactive parent makes the button inactive as well.
    const Case cases[] = {
        {"Play is not interactable", [&] { button.interactable = false; },
         [&] { button.interactable = true; }},
        {"Play's Button is disabled", [&] { button.setEnabled(false); },
         [&] { button.setEnabled(true); }},
        {"Play is inactive", [&] { buttonObject.SetActive(false); },
         [&] { buttonObject.SetActive(true); }},
        {"Play is inactive", [&] { canvasObject.SetActive(false); },
         [&] { canvasObject.SetActive(true); }},
        {"Play is under a disabled canvas", [&] { canvas.setEnabled(false); },
         [&] { canvas.setEnabled(true); }},
    };
    for (const Case& c : cases) {
        c.make();
        EXPECT_FALSE(button.press()) << c.why;
        // The reason has to be read before undo, while the button still cannot be pressed.
        EXPECT_EQ(button.whyNotPressable(), c.why);
        c.undo();
    }
    EXPECT_TRUE(log.calls.empty());
    // Proves that the undo steps restored everything, so the refusals did not come from a leftover
    // of an earlier case.
    EXPECT_TRUE(button.press());
}

TEST_F(ButtonFixture, AFailingHandlerDoesNotStopTheOthers) {
    ScopedLogRecorder logLines;
    GameObject& gone = engine.createObject("Gone");
    // Bound while the object still exists; the frame after Destroy lets the removal take effect
    // before the press.
    Binding toGone = bind(gone, "ping");
    engine.Destroy(gone);
    engine.frame(1 / 60.f);
    Ref<Component> missing;
    // Both broken bindings go in front of the three good ones, so the good ones run only if a
    // failure does not end the loop.
    button.onClick.insert(button.onClick.begin(), toGone);
    button.onClick.insert(button.onClick.begin() + 1, bind(handler, "noSuchMethod"));
    // Using the empty reference fails inside a listener; the "last" listener behind it must still
    // be called.
    button.addListener([missing] { missing->name(); });
    button.addListener([this] { log.calls.push_back("last"); });
    EXPECT_TRUE(button.press());
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"ping", "level 3", "scene Loading", "listener", "last"}));
    EXPECT_TRUE(logLines.contains(
        "MissingReference: binding UiCallLog.ping stopped: its target is not set"));
    EXPECT_TRUE(logLines.contains(
        "Play/Button.onClick: UiCallLog.noSuchMethod is not a method that can be bound; skipped"));
    EXPECT_EQ(logLines.lines().size(), 3u);  // and the empty Ref in the listener
}

TEST_F(ButtonFixture, ListenersCanBeRemoved) {
    const int id = button.addListener([this] { log.calls.push_back("second"); });
    button.removeListener(id);
    button.onClick.clear();
    button.press();
    // The listener from SetUp remains, so removal by id took out just the second one.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"listener"}));
}

TEST(Image, FillAmountIsAlwaysWithinZeroAndOne) {
    Engine engine;
    Image& image = engine.createObject("bar").AddComponent<Image>();
    // Out-of-range values go to the nearer end, infinity to 1, and not-a-number to 0. An ordinary
    // ratio such as 15/200 passes through as 0.075.
    const std::pair<float, float> cases[] = {
        {0.5f, 0.5f}, {-0.2f, 0},         {1.7f, 1},     {0, 0},
        {1, 1},       {std::nanf(""), 0}, {INFINITY, 1}, {15.0f / 200, 0.075f}};
    for (auto [given, expected] : cases) {
        image.setFillAmount(given);
        EXPECT_FLOAT_EQ(image.fillAmount(), expected) << given;
    }
}

TEST(Slider, ValueIsClampedRoundedAndReported) {
    Engine engine;
    GameObject& handlerObject = engine.createObject("Handler");
    UiCallLog& calls = handlerObject.AddComponent<UiCallLog>();
    Slider& slider = engine.createObject("loading").AddComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> heard;
    slider.addListener([&](float v) { heard.push_back(v); });
    slider.onValueChanged = {bind(handlerObject, "amount"), bind(handlerObject, "ping")};

    slider.setValue(slider.value() + 1);
    // Rounded to 4; the next call, 25, is cut to the maximum of 10.
    slider.setValue(4.4f);
    slider.setValue(25);
    slider.setValue(slider.value() + 1);  // already at the top: no change, no report
    slider.setValue(-3);
    EXPECT_EQ(heard, (std::vector<float>{1, 4, 10, 0}));
    EXPECT_EQ(calls.calls.front(), "amount 1");
    EXPECT_EQ(calls.calls[1], "ping");
    // Four real changes with two bindings give eight calls, in the order amount, ping for a
    // change.
    EXPECT_EQ(calls.calls.size(), 8u);

    slider.wholeNumbers = false;
    // With whole numbers off, 2.5 is kept and is a quarter of the range 0..10. The listener does
    // not hear of it.
    slider.setValueWithoutNotify(2.5f);
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25f);
    // Limited to 1, which is the value 10. This change is reported and makes the fifth entry.
    slider.setNormalizedValue(2);
    EXPECT_FLOAT_EQ(slider.value(), 10);
    EXPECT_EQ(heard.size(), 5u);
}

}  // namespace
}  // namespace vh
