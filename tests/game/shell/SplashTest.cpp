/*
 * Checks that the splash screen opens the main menu after seven seconds of game time, and that its
 * cross-promotion opens a store page. The fixture's constructor loads the scene, so a test body
 * starts with the splash already up.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/monetisation/LinkSettings.h"
#include "game/shell/splashscreen.h"
#include "tests/game/shell/MenuSceneFixture.h"

namespace menus::testing {
namespace {

class SplashTest : public MenuSceneFixture {
protected:
    vh::Ref<splashscreen> splash;
    SplashTest() {
        scene("Splash", [this](vh::Engine& e) {
            splash = &e.createObject("Splash").AddComponent<splashscreen>();
        });
        load("Splash");
    }
};

TEST_F(SplashTest, OpensTheMainMenuAfterSevenSeconds) {
    seconds(6.9);
    EXPECT_EQ(activeScene(), "Splash");
    seconds(0.2);
    EXPECT_EQ(activeScene(), "MainMenu");
}

TEST_F(SplashTest, WaitsInGameTime) {
    frame();
    vh::Time::setTimeScale(0);
    seconds(10);
    EXPECT_EQ(activeScene(), "Splash");
    // Ten seconds at scale zero added nothing to the wait, so nearly all seven are still to run.
    vh::Time::setTimeScale(1);
    seconds(7.1);
    EXPECT_EQ(activeScene(), "MainMenu");
}

TEST_F(SplashTest, CrossPromotionOpensTheFirstGamesStorePage) {
    splash->moonkite();
    ASSERT_EQ(engine.app().openedURLs().size(), 1u);
    EXPECT_EQ(engine.app().openedURLs()[0], LinkSettings::standard().moonkite);
}

}  // namespace
}  // namespace menus::testing
