/*
 * Checks a loading cover that hides the main menu on the first visit of a run, fills a slider in
 * steps on certain frames, and then gives way to the menu. The constructor registers a scene
 * builder, visit loads that scene and runs its first frame, and later frames advance the bar. The
 * builder re-aims the fixture's references on every load, so after a second visit they name the
 * new objects.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "game/shell/loadinBarMainMenu.h"
#include "tests/game/shell/MenuSceneFixture.h"

namespace menus::testing {
namespace {

class LoadingBarMainMenuTest : public MenuSceneFixture {
protected:
    vh::Ref<loadinBarMainMenu> bar;
    vh::Ref<vh::Canvas> menuCanvas, cover;
    vh::Ref<vh::Slider> slider;
    // Read by the builder when the scene is built, so a test has to change it before calling
    // visit.
    int delay = 5;

    LoadingBarMainMenuTest() {
        scene("MainMenu", [this](vh::Engine& e) {
            vh::GameObject& menu = e.createObject("MainMenuCanvas");
            vh::GameObject& loading = e.createObject("LoadingCanvas");
            vh::GameObject& sliderObject = e.createObject("Slider", &loading.transform());
            loadinBarMainMenu& b = loading.AddComponent<loadinBarMainMenu>();
            b.mainmenuCanvas = &menu.AddComponent<vh::Canvas>();
            b.loadingCanvas = &loading.AddComponent<vh::Canvas>();
            b.loadingSlider = &sliderObject.AddComponent<vh::Slider>();
            b.loading_delay = delay;
            bar = &b;
            menuCanvas = b.mainmenuCanvas;
            cover = b.loadingCanvas;
            slider = b.loadingSlider;
        });
    }
    void visit() {
        load("MainMenu");
        frame();
    }
    // Frames until the cover is gone, or -1 after `limit` frames.
    int framesUntilUncovered(int limit) {
        for (int i = 1; i <= limit; ++i) {
            frame();
            if (!cover->enabled()) return i;
        }
        return -1;
    }
};

TEST_F(LoadingBarMainMenuTest, FirstVisitCoversTheMenuUntilTheBarIsFull) {
    visit();
    EXPECT_TRUE(loadinBarMainMenu::isShow);
    EXPECT_TRUE(bar->isStartLoading);
    EXPECT_TRUE(cover->enabled());
    EXPECT_FALSE(menuCanvas->enabled());

    // One step fills the 0-1 bar, the next step finds it full: two multiples of 5 frames.
    const int frames = framesUntilUncovered(20);
    // The lower bound allows for visit's own frame having taken the first step, which leaves 5
    // frames to the second. The upper bound is two whole intervals of 5.
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 10);
    EXPECT_EQ(slider->value(), 1);
    EXPECT_TRUE(menuCanvas->enabled());
    EXPECT_FALSE(bar->isStartLoading);
}

TEST_F(LoadingBarMainMenuTest, StepsOnlyOnFramesThatAreMultiplesOfTheDelay) {
    visit();
    // A bar from -4 takes five steps of 1 to reach 1.
    slider->minValue = -4;
    // The value is set after the first frame, so a step already taken by visit does not count.
    slider->setValue(-4);
    int steps = 0;
    float last = slider->value();
    // Fifty frames hold ten multiples of 5, enough for the five steps (-3, -2, -1, 0, 1) and the
    // later one that finds the bar full.
    for (int i = 0; i < 50; ++i) {
        frame();
        // Steps are counted by a change in value, so the step that only uncovers the menu adds
        // nothing to the count.
        if (slider->value() != last) {
            EXPECT_EQ(vh::Time::frameCount() % 5, 0u);
            ++steps;
            last = slider->value();
        }
    }
    EXPECT_EQ(steps, 5);
    EXPECT_FALSE(cover->enabled());
}

TEST_F(LoadingBarMainMenuTest, LaterVisitsOfTheRunShowTheMenuAtOnce) {
    visit();
    // Rules out the -1 that means the cover never went, so the second visit starts after a
    // finished first one.
    ASSERT_GT(framesUntilUncovered(20), 0);
    visit();
    EXPECT_TRUE(menuCanvas->enabled());
    EXPECT_FALSE(cover->enabled());
    EXPECT_FALSE(bar->isStartLoading);
    // A slider still at 0 shows that the bar was skipped, not filled quickly.
    EXPECT_EQ(slider->value(), 0);
}

TEST_F(LoadingBarMainMenuTest, ADelayOutsideItsRangeIsHeldToIt) {
    // Zero is raised to 1, and every frame number is a multiple of 1, so the bar steps on each
    // frame.
    delay = 0;
    visit();
    EXPECT_TRUE(log.contains(
        "loadinBarMainMenu: loading_delay 0 is outside 1-100; the bar steps every 1 frames"));
    EXPECT_EQ(framesUntilUncovered(5), 1);  // the first run already filled the bar
}

}  // namespace
}  // namespace menus::testing
