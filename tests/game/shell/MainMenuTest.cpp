/*
 * Checks the main menu's behaviour: what it resets on arrival, its delayed buttons, its panels and
 * toggles, and the scenes and pages its buttons open. The fixture registers MainMenuScene::build
 * as the "MainMenu" scene; openMenu loads it and runs one frame, after which tests call the menu's
 * methods directly, as its buttons would. State passes between visits through Prefs and the
 * class-wide mainmenu::modecheck, so tests that depend on either set it themselves. The last
 * fixture adds a splash scene with a consent panel to follow a full launch, reset and relaunch.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "game/common/ProgressKeys.h"
#include "game/monetisation/LinkSettings.h"
#include "game/monetisation/PrivacyPolicy.h"
#include "game/shell/splashscreen.h"
#include "tests/game/shell/MainMenuScene.h"
#include "tests/game/shell/MenuSceneFixture.h"

namespace menus::testing {
namespace {

using vh::Prefs;

class MainMenuTest : public MenuSceneFixture {
protected:
    MainMenuScene menuScene;

    MainMenuTest() {
        scene("MainMenu", [this](vh::Engine& e) { menuScene.build(e); });
    }
    void openMenu() {
        load("MainMenu");
        frame();  // the menu's first run
    }
    // Follows the reference at each call, so after a reload it yields the new menu; it must not be
    // called before openMenu.
    mainmenu& menu() { return *menuScene.menu; }
};

TEST_F(MainMenuTest, ButtonsAppearOneAndTwoSecondsAfterArrival) {
    openMenu();
    EXPECT_FALSE(menuScene.play->activeSelf());
    EXPECT_FALSE(menuScene.reset->activeSelf());
    EXPECT_FALSE(menuScene.exit->activeSelf());

    // Each check falls 0.1 s either side of a threshold: 0.9 and 1.1 s for Reset and Exit, 1.9 and
    // 2.1 s for Play. This leaves room for frame rounding.
    seconds(0.9);
    EXPECT_FALSE(menuScene.reset->activeSelf());
    seconds(0.2);  // 1.1 s
    EXPECT_TRUE(menuScene.reset->activeSelf());
    EXPECT_TRUE(menuScene.exit->activeSelf());
    EXPECT_FALSE(menuScene.play->activeSelf());
    seconds(0.8);  // 1.9 s
    EXPECT_FALSE(menuScene.play->activeSelf());
    seconds(0.2);  // 2.1 s
    EXPECT_TRUE(menuScene.play->activeSelf());
}

TEST_F(MainMenuTest, ArrivalRestoresTheStandardLookAndRunningTime) {
    // The stored key and the static modecheck both hold the look and must be reset together, so
    // both start at the alternate value here.
    Prefs::SetInt(keys::Mode, 1);
    mainmenu::modecheck = 1;
    vh::Time::setTimeScale(0);  // a level left through a window stopped it
    openMenu();
    EXPECT_EQ(Prefs::GetInt(keys::Mode), 0);
    EXPECT_EQ(mainmenu::modecheck, 0);
    EXPECT_EQ(vh::Time::timeScale(), 1);
    EXPECT_FALSE(menuScene.exitscreen->activeSelf());
    EXPECT_EQ(menuScene.menu->gameObject().GetComponent<vh::AudioSource>()->volume, 1);
    EXPECT_EQ(engine.app().orientation, vh::ScreenOrientation::LandscapeLeft);
}

TEST_F(MainMenuTest, AsksForTheBannerThroughTheAdController) {
    addAdController();
    net->setLoadOutcome(vh::ScriptedAdNetwork::Outcome::Ready);
    frame();
    frame();  // initialised, top banner loaded and hidden
    // Only calls made after this point count, so banner traffic from the ad controller's own start
    // cannot satisfy the check.
    const auto before = net->calls().size();
    openMenu();
    bool shown = false;
    // rfind with position 0 matches only at the start of the string, so this tests for the
    // "showBanner" prefix whatever arguments follow it.
    for (std::size_t i = before; i < net->calls().size(); ++i)
        shown = shown || net->calls()[i].rfind("showBanner", 0) == 0;
    EXPECT_TRUE(shown);
}

TEST_F(MainMenuTest, HintShowsUntilDismissed) {
    openMenu();
    EXPECT_TRUE(menuScene.hint->activeSelf());
    // Dismissal is remembered in the store, which is why the second openMenu leaves the hint
    // hidden.
    menu().onboard();
    EXPECT_EQ(Prefs::GetInt(keys::OnBoardMM), 1);
    openMenu();
    EXPECT_FALSE(menuScene.hint->activeSelf());
}

TEST_F(MainMenuTest, CoinTextFollowsTheBalanceEveryFrame) {
    openMenu();
    EXPECT_EQ(menuScene.score->text, "0");
    // The balance is written straight to the store without telling the menu, so the new text
    // proves that it reads the key again on the next frame.
    Prefs::SetInt(keys::TotalScore, 1250);
    frame();
    EXPECT_EQ(menuScene.score->text, "1250");
}

TEST_F(MainMenuTest, LookToggleSwitchesHalvesKeyAndLight) {
    openMenu();
    // The direction comes from modecheck, which arrival has set to 0. Each call has to leave the
    // key, modecheck, the light, both images and both animator bools in agreement.
    menu().Modefunction();  // standard -> alternate
    EXPECT_EQ(Prefs::GetInt(keys::Mode), 1);
    EXPECT_EQ(mainmenu::modecheck, 1);
    EXPECT_TRUE(menuScene.light->activeSelf());
    EXPECT_TRUE(menuScene.look1->GetComponent<vh::Image>()->enabled());
    EXPECT_TRUE(menuScene.look1->GetComponent<vh::Animator>()->GetBool("t1"));
    EXPECT_FALSE(menuScene.look2->GetComponent<vh::Image>()->enabled());
    EXPECT_FALSE(menuScene.look2->GetComponent<vh::Animator>()->GetBool("t2"));

    menu().Modefunction();  // alternate -> standard
    EXPECT_EQ(Prefs::GetInt(keys::Mode), 0);
    EXPECT_EQ(mainmenu::modecheck, 0);
    EXPECT_FALSE(menuScene.light->activeSelf());
    EXPECT_FALSE(menuScene.look1->GetComponent<vh::Image>()->enabled());
    EXPECT_FALSE(menuScene.look1->GetComponent<vh::Animator>()->GetBool("t1"));
    EXPECT_TRUE(menuScene.look2->GetComponent<vh::Image>()->enabled());
    EXPECT_TRUE(menuScene.look2->GetComponent<vh::Animator>()->GetBool("t2"));
}

TEST_F(MainMenuTest, LookToggleIgnoresAnUnknownLook) {
    openMenu();
    // Neither 0 nor 1, so no branch applies and the key and light must keep their arrival values.
    mainmenu::modecheck = 2;
    menu().Modefunction();
    EXPECT_EQ(Prefs::GetInt(keys::Mode), 0);
    EXPECT_FALSE(menuScene.light->activeSelf());
}

// Fixes the order inside Modefunction: the key and the first animator are dealt with before the
// light, so a missing light leaves those changes in place.
TEST_F(MainMenuTest, LookToggleWithoutTheLightStopsAtTheLightAfterTheKey) {
    openMenu();
    menu().DLight.reset();
    // As a button calls it: through the missing-reference guard.
    ASSERT_TRUE(vh::ComponentRegistry::call(menu(), "Modefunction", {}));
    EXPECT_EQ(Prefs::GetInt(keys::Mode), 1);  // the steps before the light stay done
    EXPECT_TRUE(menuScene.look1->GetComponent<vh::Animator>()->GetBool("t1"));
    ASSERT_FALSE(log.lines().empty());
    // The guard's message must be the last log line and start with this text; the object path and
    // method name in it show where the call stopped.
    EXPECT_EQ(log.lines().back().rfind(
                  "MissingReference: MainMenuCanvas/mainmenu.Modefunction stopped", 0),
              0u)
        << log.lines().back();
}

TEST_F(MainMenuTest, PlayClicksThenOpensTheLevelSelectHalfASecondLater) {
    openMenu();
    menu().PlayLevel();
    const vh::PlayedSound* click = sounds().last("click");
    ASSERT_NE(click, nullptr);
    EXPECT_FLOAT_EQ(click->volume, 0.7f);
    // The scene change is due 0.5 s after the click, so the checks sit at 0.4 s and 0.6 s.
    seconds(0.4);
    EXPECT_EQ(activeScene(), "MainMenu");
    seconds(0.2);
    EXPECT_EQ(activeScene(), "CrazyLevelScene");
}

TEST_F(MainMenuTest, ResetErasesEveryKeyAndReturnsToTheSplash) {
    openMenu();
    Prefs::SetInt(keys::PrivacyPolicy, 1);
    Prefs::SetInt(keys::OnBoardMM, 1);
    Prefs::SetInt(keys::SavedQuest, 5);
    // A key the game does not define itself shows that Reset clears the whole store and not just a
    // list of known keys.
    Prefs::SetString("vendor.sdk.token", "kept by a package");
    menu().Reset();
    frame();
    EXPECT_EQ(activeScene(), "Splash");
    // Checked after the splash has had its frame, so nothing may have been written back by then
    // either.
    EXPECT_TRUE(engine.system<vh::Preferences>().entries().empty());
    EXPECT_EQ(sounds().count("click"), 1);
}

TEST_F(MainMenuTest, ExitPanelAsksForAnInterstitialAndCanBeClosed) {
    addAdController();
    openMenu();
    menu().Exitscreen();
    EXPECT_TRUE(menuScene.exitscreen->activeSelf());
    // No ad has been loaded, so the request ends in this message, yet the panel opens all the
    // same.
    EXPECT_TRUE(log.contains("Interstitial ad is not ready yet."));
    menu().noexit();
    EXPECT_FALSE(menuScene.exitscreen->activeSelf());
    menu().Exit();
    EXPECT_TRUE(engine.app().quitRequested());
    // One click for each of Exitscreen, noexit and Exit.
    EXPECT_EQ(sounds().count("click"), 3);
}

// Expected states of the exit panel at three moments: before Rateus, after it, and after norateus.
struct RateUsCase {
    const char* name;
    bool exitOpenBefore;
    bool exitOpenWhileRating;
    bool exitOpenAfterDecline;
};

class MainMenuRateUs : public MainMenuTest, public ::testing::WithParamInterface<RateUsCase> {};

TEST_P(MainMenuRateUs, DecliningRestoresTheExitPanelOnlyWhenItWasOpen) {
    const RateUsCase& c = GetParam();
    openMenu();
    menuScene.exitscreen->SetActive(c.exitOpenBefore);
    menu().Rateus();
    EXPECT_EQ(menuScene.exitscreen->activeSelf(), c.exitOpenWhileRating);
    // Rateus stores in exitpanel whether the exit panel was open before hiding it, and norateus
    // restores from that. Opened from the menu, the flag is false and the panel stays closed.
    EXPECT_EQ(menu().exitpanel, c.exitOpenBefore);
    menu().norateus();
    EXPECT_EQ(menuScene.exitscreen->activeSelf(), c.exitOpenAfterDecline);
}

INSTANTIATE_TEST_SUITE_P(Table, MainMenuRateUs,
                         ::testing::Values(RateUsCase{"FromTheExitPanel", true, false, true},
                                           RateUsCase{"FromTheMenu", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, CrossPromotionButtonsOpenTheirStorePages) {
    openMenu();
    menu().moonkite();
    menu().sundrift();
    // A fatal check, because the two lines below index into the list.
    ASSERT_EQ(engine.app().openedURLs().size(), 2u);
    EXPECT_EQ(engine.app().openedURLs()[0], LinkSettings::standard().moonkite);
    EXPECT_EQ(engine.app().openedURLs()[1], LinkSettings::standard().sundrift);
}

TEST_F(MainMenuTest, TimeRewardPanelSwitchesTheFirstChildOfTheSharedTimedReward) {
    vh::GameObject& holder = engine.createObject("TimeRewardCanvas");
    holder.AddComponent<vh::Canvas>();
    // The panel is the holder's first and only child, which is the one the menu's calls switch.
    vh::GameObject& panel = engine.createObject("Panel", &holder.transform());
    holder.AddComponent<TimeReward>();
    // Runs before openMenu because the menu reaches the timed reward through the static instance.
    // The holder must then survive the scene load, since panel is still used after it.
    frame();  // the timed reward's first run makes it the run's one instance
    openMenu();
    ASSERT_TRUE(TimeReward::instance);
    menu().TimeRewardPanelOff();
    EXPECT_FALSE(panel.activeSelf());
    menu().TimeRewardPanelOn();
    EXPECT_TRUE(panel.activeSelf());
}

// First launch, reset and launch again: the consent and the menu hint come back.
class EntranceAfterResetTest : public MainMenuTest {
protected:
    vh::Ref<vh::GameObject> consentPanel, loadingCanvas;

    EntranceAfterResetTest() {
        scene("Splash", [this](vh::Engine& e) {
            vh::GameObject& loading = e.createObject("LoadingCanvas");
            // The splash component sits on an inactive object, so its countdown cannot begin until
            // accepting the consent turns LoadingCanvas on.
            loading.SetActive(false);
            loading.AddComponent<splashscreen>();
            vh::GameObject& panel = e.createObject("PrivacyPanel");
            panel.AddComponent<PrivacyPolicy>().LoadingCanvas = &loading;
            consentPanel = &panel;
            loadingCanvas = &loading;
        });
    }
};

TEST_F(EntranceAfterResetTest, ResetBringsBackTheConsentAndTheHint) {
    load("Splash");
    frame();
    ASSERT_TRUE(consentPanel->activeSelf());
    consentPanel->GetComponent<PrivacyPolicy>()->AcceptPolicy();
    // Just over the time the splash takes to open the main menu once the consent is accepted.
    seconds(7.1);
    ASSERT_EQ(activeScene(), "MainMenu");
    // Dismisses the hint so that its return at the end can only come from the reset.
    menu().onboard();

    menu().Reset();
    frame();
    ASSERT_EQ(activeScene(), "Splash");
    EXPECT_TRUE(consentPanel->activeSelf());
    EXPECT_FALSE(loadingCanvas->activeSelf());
    // Longer than the 7.1 s that was enough after consent, so a splash that had started by itself
    // would have left by now.
    seconds(10);
    EXPECT_EQ(activeScene(), "Splash");  // the splash waits for the consent again

    consentPanel->GetComponent<PrivacyPolicy>()->AcceptPolicy();
    seconds(7.1);
    ASSERT_EQ(activeScene(), "MainMenu");
    EXPECT_TRUE(menuScene.hint->activeSelf());
}

}  // namespace
}  // namespace menus::testing
