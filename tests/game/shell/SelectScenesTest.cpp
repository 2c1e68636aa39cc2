// The level select, loading and showroom scene files as the game ships them,
// driven through their widgets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/ads/AdSystem.h"
#include "engine/ads/ScriptedAdNetwork.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ContentDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene_data/ContentLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiProbe.h"
#include "game/common/ProgressKeys.h"
#include "game/monetisation/MediationManager.h"
#include "game/shell/gameplay.h"

namespace {

using vh::Prefs;

// Uses the "content" folder under VH_SOURCE_DIR, or under the working directory when that variable
// is not set.
std::filesystem::path contentDir() {
    const char* root = std::getenv("VH_SOURCE_DIR");
    return std::filesystem::path(root ? root : ".") / "content";
}

// Opens the shipped content once per test and drives it by widget path: press() works a widget,
// while active(), canvasOn() and the probe read the result. Preferences that a scene reads on
// opening have to be written before open().
struct SelectScenes : ::testing::Test {
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    // Built from the engine, so it has to stay declared after it: members are initialised in the
    // order of declaration.
    vh::UiProbe ui{engine};
    vh::ScriptedAdNetwork* net = nullptr;

    SelectScenes() {
        vh::Log::setEcho(false);
        // Made up front: a system first asked for inside a frame's system loop
        // would grow the list being walked.
        engine.system<vh::InputSystem>();
        vh::ContentDir::set(contentDir());
        auto owned = std::make_unique<vh::ScriptedAdNetwork>();
        net = owned.get();
        // Set before the controller is created, so its loads find no advert and a level press goes
        // straight on instead of stopping for one.
        net->setLoadOutcome(vh::ScriptedAdNetwork::Outcome::NoFill);
        engine.system<vh::AdSystem>().setService(std::move(owned));
        vh::LoadError error;
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and does
        // not compile in a constructor.
        EXPECT_TRUE(engine.system<vh::ContentLibrary>().open(contentDir(), error))
            << error.message();
        // The controller the splash scene creates, carried into every scene.
        engine.createObject("Ads").AddComponent<vh::MediationManager>();
        engine.runFrames(2);
    }
    void open(const std::string& scene) {
        ASSERT_TRUE(engine.scenes().loadNow(engine, scene)) << scene;
        engine.runFrames(2);
    }
    // A widget that cannot be pressed fails the test with the probe's reason. The assertion leaves
    // only this helper, so the test body still runs on. The frame afterwards lets the press take
    // effect, scene changes included.
    void press(const std::string& path) {
        auto result = ui.press(path);
        ASSERT_TRUE(result.pressed) << path << ": " << result.reason;
        engine.runFrames(1);
    }
    const std::string& scene() { return engine.scenes().activeSceneName(); }
    // Takes the parents into account, so an object under a hidden parent counts as inactive. A
    // path that finds nothing also gives false, so a mistyped path would satisfy an EXPECT_FALSE.
    bool active(const std::string& path) {
        vh::GameObject* g = ui.find(path);
        return g && g->activeInHierarchy();
    }
    // Reads the enabled flag of the canvas component, not whether its object is active. The path
    // must name an object that has a Canvas, since the component is used without a null check.
    bool canvasOn(const std::string& path) {
        vh::GameObject* g = ui.find(path);
        return g && g->GetComponent<vh::Canvas>()->enabled();
    }
};

TEST_F(SelectScenes, TheFirstVisitToTheLevelSelectTeachesThenEntersTheFirstLevel) {
    open("CrazyLevelScene");
    EXPECT_TRUE(active("Canvas/OnBoard"));
    // The level buttons are hidden while the lesson is up, yet their sprites are already painted,
    // as the next two checks show.
    EXPECT_FALSE(active("Canvas/Levels/Level1"));
    EXPECT_EQ(ui.sprite("Canvas/Levels/Level1"), "level1");
    EXPECT_EQ(ui.sprite("Canvas/Levels/Level2"), "lock");
    press("Canvas/OnBoard/GotIt");
    EXPECT_FALSE(active("Canvas/OnBoard"));
    EXPECT_EQ(Prefs::GetInt(keys::OnBoardCr), 1);
    press("Canvas/Levels/Level2");  // locked
    EXPECT_EQ(scene(), "CrazyLevelScene");
    EXPECT_FALSE(Prefs::HasKey(keys::Scene));
    press("Canvas/Levels/Level1");
    EXPECT_EQ(scene(), "Loading");
    EXPECT_EQ(Prefs::GetString(keys::Scene), "MainScene");
    EXPECT_EQ(Prefs::GetInt(keys::Level), 0);
    // Three presses, three clicks: the lesson's button, the locked level and the open one. A
    // locked level clicks too, though it stores nothing and opens nothing.
    EXPECT_EQ(engine.system<vh::AudioSystem>().recording()->count("click"), 3);
}

// Stored levels count from 0 and the widgets from 1: a saved quest of 3 leaves Level4 open and
// Level5 locked, and pressing Level4 keeps the stored level at 3.
TEST_F(SelectScenes, TheLevelSelectPaintsProgressAndHighlightsTheLevelToPlay) {
    Prefs::SetInt(keys::OnBoardCr, 1);
    Prefs::SetInt(keys::SavedQuest, 3);
    Prefs::SetInt(keys::Level, 3);
    open("CrazyLevelScene");
    EXPECT_EQ(ui.sprite("Canvas/Levels/Level4"), "level4");
    EXPECT_EQ(ui.sprite("Canvas/Levels/Level5"), "lock");
    EXPECT_TRUE(engine.findComponentByClass("CLManager"));
    press("Canvas/Levels/Level4");  // no advert is ready: straight on
    EXPECT_TRUE(log.contains("Interstitial ad is not ready yet. Continue without ad."));
    EXPECT_EQ(scene(), "Loading");
    EXPECT_EQ(Prefs::GetInt(keys::Level), 3);
}

TEST_F(SelectScenes, TheLoadingSceneFillsItsBarAndOpensTheStoredScene) {
    Prefs::SetString(keys::Scene, "CrazyLevelScene");
    open("Loading");
    EXPECT_TRUE(log.contains("Loading Scene: CrazyLevelScene"));
    engine.runFrames(3);
    EXPECT_FLOAT_EQ(*ui.fillAmount("Canvas/LoadObj/Bar/Filler"), 1);
    engine.runSeconds(1.1);
    EXPECT_EQ(scene(), "CrazyLevelScene");
}

// Follows a whole purchase: Next moves from the free character to number 1 at 1,200 coins, Buy
// swaps the main canvas for a question, and Yes takes the price, leaving 1500 - 1200 = 300. The
// Buy button then gives way to Play.
TEST_F(SelectScenes, TheShowroomSellsACharacterAndLeavesForTheLevelSelect) {
    Prefs::SetInt(keys::TotalScore, 1500);
    open("InAppPurchase");
    EXPECT_EQ(ui.text("MainCanvas/Coins/Score"), "1500");
    EXPECT_EQ(ui.text("MainCanvas/Prices/CarPrice"), "FREE");
    press("MainCanvas/Next");
    EXPECT_EQ(ui.text("MainCanvas/Prices/CarPrice"), "1,200");
    EXPECT_EQ(ui.text("MainCanvas/UnlockPanel/Unlocktext"), "Auto Unlocked after 4th Level");
    EXPECT_TRUE(active("MainCanvas/LockedBike"));
    press("MainCanvas/Buy");
    EXPECT_TRUE(canvasOn("BuyCar"));
    EXPECT_FALSE(canvasOn("MainCanvas"));
    press("BuyCar/Yes");
    EXPECT_EQ(Prefs::GetInt(keys::TotalScore), 300);
    EXPECT_EQ(Prefs::GetInt(keys::Car1), 1);
    EXPECT_EQ(ui.text("MainCanvas/Coins/Score"), "300");
    EXPECT_TRUE(active("MainCanvas/Play"));
    EXPECT_FALSE(active("MainCanvas/Buy"));
    engine.runSeconds(3);  // the camera settles on character 1
    vh::GameObject* cam = ui.find("ShowroomCamera");
    // Viewpoint names count from 1, so character 1 is seen from pos2. Only x is compared, with a
    // small tolerance because the camera eases towards its place.
    EXPECT_NEAR(cam->transform().position().x, ui.find("Viewpoints/pos2")->transform().position().x,
                0.01);
    press("MainCanvas/Play");
    EXPECT_EQ(scene(), "CrazyLevelScene");
    // The index of the character on show, 1 after a single Next, is what remains in
    // gameplay::count when the showroom is left.
    EXPECT_EQ(gameplay::count, 1);
}

// Two presses of Next reach character 2, which 1999 coins do not buy. The refusal comes straight
// after Buy, without the question, and costs nothing; OK brings the main canvas back.
TEST_F(SelectScenes, TheShowroomTurnsAwayTooFewCoins) {
    Prefs::SetInt(keys::TotalScore, 1999);
    open("InAppPurchase");
    press("MainCanvas/Next");
    press("MainCanvas/Next");
    press("MainCanvas/Buy");
    EXPECT_TRUE(canvasOn("NotEnough"));
    press("NotEnough/OK");
    EXPECT_TRUE(canvasOn("MainCanvas"));
    EXPECT_EQ(Prefs::GetInt(keys::TotalScore), 1999);
}

}  // namespace
