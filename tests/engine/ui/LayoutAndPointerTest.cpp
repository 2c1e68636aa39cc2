/*
 * Checks where UI rectangles land on screens of different sizes, and which widget receives a touch
 * there. The layout tests ask a UIRect for its pixel rectangle at a given screen size, without
 * running frames. The pointer tests queue touches on the input system and run a frame, after which
 * buttons and sliders have called their listeners. Pixel positions count down from the top left,
 * whereas anchors and offsets count up from the bottom left.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiSystem.h"

namespace vh {
namespace {

void expectRect(const ScreenRect& r, ScreenRect e) {
    EXPECT_NEAR(r.x, e.x, 0.01f);
    EXPECT_NEAR(r.y, e.y, 0.01f);
    EXPECT_NEAR(r.width, e.width, 0.01f);
    EXPECT_NEAR(r.height, e.height, 0.01f);
}

// Where both anchors coincide, size is the rectangle's own size. Where they are apart, it is added
// to the span between them, so a negative size makes an inset.
UIRect& rectOn(GameObject& g, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size) {
    UIRect& r = g.AddComponent<UIRect>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.pivot = pivot;
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return r;
}

// The canvas members are built from the engine, so the engine has to stay declared first.
struct LayoutFixture : ::testing::Test {
    Engine engine;
    GameObject& canvasObject = engine.createObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
};

TEST_F(LayoutFixture, ScreenRectsScaleWithTheScreen) {
    GameObject& centre = engine.createObject("centre", &canvasObject.transform());
    UIRect& c = rectOn(centre, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    GameObject& corner = engine.createObject("corner", &canvasObject.transform());
    // Hangs from the top-right corner: the right edge is at 1280 - 20 = 1260, so the left edge is
    // at 1160, and the top edge is 20 px down.
    UIRect& k = rectOn(corner, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50});
    GameObject& inset = engine.createObject("inset", &corner.transform());
    // Stretched over its 100 x 50 parent and 10 smaller both ways, which leaves 90 x 40, centred 5
    // px inside each edge.
    UIRect& i = rectOn(inset, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
    GameObject& plain =
        engine.createObject("group", &canvasObject.transform());  // no layout of its own
    GameObject& deep = engine.createObject("deep", &plain.transform());
    // Its parent has no UIRect, so the offsets count from the canvas: the top edge is at 720 - 10
    // - 50 = 660.
    UIRect& d = rectOn(deep, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});

    expectRect(c.screenRect({1280, 720}), {540, 310, 200, 100});
    expectRect(k.screenRect({1280, 720}), {1160, 20, 100, 50});
    expectRect(i.screenRect({1280, 720}), {1165, 25, 90, 40});
    expectRect(d.screenRect({1280, 720}), {10, 660, 50, 50});

    // Both sides grew by 1.5, so sizes and margins do too: 200 x 100 becomes 300 x 150, centred at
    // (1920 - 300) / 2 = 810.
    expectRect(c.screenRect({1920, 1080}), {810, 465, 300, 150});
    expectRect(k.screenRect({1920, 1080}), {1740, 30, 150, 75});
    expectRect(i.screenRect({1920, 1080}), {1747.5f, 37.5f, 135, 60});

    // A screen twice as wide at the same height: the layout keeps its size, and a
    // 4:3 screen shrinks it to fit the width.
    expectRect(c.screenRect({2560, 720}), {1180, 310, 200, 100});
    // The scale is 960 / 1280 = 0.75. The margin of 20 becomes 15 and the width 75, so the left
    // edge is at 960 - 15 - 75 = 870.
    expectRect(k.screenRect({960, 720}), {870, 15, 75, 37.5f});
    // Without fitting inside, the width and height blend.
    canvas.fitInside = false;
    // The width ratio is 2 and the height ratio 1; their geometric mean is sqrt(2), which makes
    // the 200 units about 283 px wide.
    const float s = std::sqrt(2.0f);
    expectRect(c.screenRect({2560, 720}), {1280 - 100 * s, 360 - 50 * s, 200 * s, 100 * s});
    canvas.matchWidthOrHeight = 1;  // follow the height only
    expectRect(c.screenRect({2560, 720}), {1180, 310, 200, 100});
}

struct PointerFixture : LayoutFixture {
    InputSystem& input = engine.system<InputSystem>();
    GameObject& playObject = engine.createObject("Play", &canvasObject.transform());
    Button& play = playObject.AddComponent<Button>();
    int presses = 0;

    void SetUp() override {
        rectOn(playObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
               {200, 100});  // 540..740 x 310..410
        playObject.AddComponent<Image>();
        play.addListener([this] { ++presses; });
    }
    // The frame after the touch begins lets the widget under it register the press. The move and
    // the lift then share one frame, so the release has to be judged at the new position.
    void tap(Vec2 down, Vec2 up) {
        input.beginTouch(1, down);
        engine.frame(1 / 60.f);
        input.moveTouch(1, up);
        input.endTouch(1);
        engine.frame(1 / 60.f);
    }
};

TEST_F(PointerFixture, AFingerThatGoesDownAndUpOnAButtonPressesIt) {
    tap({600, 350}, {610, 360});
    EXPECT_EQ(presses, 1);
    tap({600, 350}, {100, 100});  // slid off before lifting
    EXPECT_EQ(presses, 1);
    tap({100, 100}, {600, 350});  // came from elsewhere
    EXPECT_EQ(presses, 1);
    input.pressMouseButton(0, {700, 400});  // the mouse is a finger too
    engine.frame(1 / 60.f);
    input.releaseMouseButton(0, {700, 400});
    engine.frame(1 / 60.f);
    EXPECT_EQ(presses, 2);
}

TEST_F(PointerFixture, AWidgetOnTopCatchesTheTouch) {
    GameObject& overlayCanvas = engine.createObject("Overlay");
    overlayCanvas.AddComponent<Canvas>().sortOrder = 5;
    GameObject& cover = engine.createObject("cover", &overlayCanvas.transform());
    // Anchors at opposite corners and a zero size delta cover the whole canvas, the button
    // included.
    rectOn(cover, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Image& coverImage = cover.AddComponent<Image>();
    tap({600, 350}, {600, 350});
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(engine.system<UiSystem>().pick({600, 350}), &cover);
    // The cover stays in place but no longer takes part in picking, so the same tap reaches the
    // button beneath.
    coverImage.raycastTarget = false;
    tap({600, 350}, {600, 350});
    EXPECT_EQ(presses, 1);
    overlayCanvas.GetComponent<Canvas>()->sortOrder = -1;  // beneath now
    coverImage.raycastTarget = true;
    tap({600, 350}, {600, 350});
    EXPECT_EQ(presses, 2);
}

// Two fingers work on two widgets at once, and neither may disturb the other.
TEST_F(PointerFixture, HoldEventsAndSliderDrags) {
    std::vector<std::string> heard;
    GameObject& attack = engine.createObject("Attack", &canvasObject.transform());
    rectOn(attack, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});  // 0..100 x 620..720
    attack.AddComponent<Image>();
    attack.AddComponent<PointerEvents>();
    GameObject& bar = engine.createObject("Bar", &canvasObject.transform());
    rectOn(bar, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {400, 20});  // 0..400 x 0..20
    bar.AddComponent<Image>();
    Slider& slider = bar.AddComponent<Slider>();
    slider.maxValue = 100;
    slider.addListener([&](float v) { heard.push_back("slider " + std::to_string(int(v))); });

    // The Attack object has PointerEvents with no handlers set; pressing and lifting there must
    // not log a complaint.
    ScopedLogRecorder log;
    input.beginTouch(7, {50, 650});
    input.beginTouch(8, {100, 10});
    engine.frame(1 / 60.f);
    // The bar is 400 px wide and the maximum is 100, so x = 100 gives 25 and, later, x = 300 gives
    // 75.
    EXPECT_FLOAT_EQ(slider.value(), 25);
    input.moveTouch(8, {300, 30});  // dragging may leave the bar
    engine.frame(1 / 60.f);
    EXPECT_FLOAT_EQ(slider.value(), 75);
    input.endTouch(7);
    input.endTouch(8);
    engine.frame(1 / 60.f);
    // Lifting the finger leaves the value alone, so it adds no third report.
    EXPECT_EQ(heard, (std::vector<std::string>{"slider 25", "slider 75"}));
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace vh
