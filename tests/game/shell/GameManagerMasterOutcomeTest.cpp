// The level outcome controller: what each window's buttons record and where they
// lead, the failure alternation, when the windows open, the game time scale and
// the advertising calls of every button.
#include <gtest/gtest.h>

#include "game/monetisation/LinkSettings.h"
#include "tests/game/levels/LevelSceneFixture.h"

namespace levels_testing {
namespace {

using Utiltiy::LevelState;
using vh::Prefs;

// Adds the two ways a level can end to the shared level scene. win() starts the level itself,
// while lose() expects startAndConfirm() to have been called first.
class Outcome : public LevelScene {
protected:
    // Plays level index `index` to its success window.
    void win(int index) {
        startAndConfirm(index);
        lm->TriggerSuccess();
        // The wait spans everything from the trigger to the open window, including the two seconds
        // that follow the cleared flag.
        seconds(7.1);
        // A failed ASSERT leaves only this helper, so the calling test would still carry on after
        // it.
        ASSERT_TRUE(successWindow->activeSelf());
    }
    void lose() {
        lm->TriggerFail();
        // Just over the two seconds that pass between the failure and its window.
        seconds(2.1);
    }
    // Lets the scene change asked for at the end of this frame happen.
    // The scene the level scene was left for (loads take up to a few frames).
    std::string sceneAfter() {
        // Stops at the first load and gives up after ten frames. The first scene is the one
        // reported, so a later load cannot hide a wrong one.
        for (int i = 0; i < 10 && loadedScenes.empty(); ++i) frame();
        return loadedScenes.empty() ? std::string("(none)") : loadedScenes.front();
    }
    int count(const std::string& line) const { return log.count(line); }
};

// ---- What the buttons record ------------------------------------------------------------

enum class Press { Next, RestartSuccess, HomeSuccess, FailedRestart, FailHome, Skip };

// One button press after a won or lost level, with the saved values and the scene it must lead to.
struct OutcomeCase {
    const char* name;
    int index;
    bool won;
    Press press;
    int coins;       // "TotalScore" afterwards (from 1500)
    int level;       // "Level" afterwards
    int savedQuest;  // "SavedQuest" afterwards (from the index)
    const char* scene;
};

class OutcomeTable : public Outcome, public ::testing::WithParamInterface<OutcomeCase> {};

// Every row starts from 1500 coins and a frontier equal to the played index, so each expected
// number shows what the result and the button changed together.
TEST_P(OutcomeTable, RecordsTheResultAndLeavesForTheRightScene) {
    const OutcomeCase& c = GetParam();
    Prefs::SetInt("TotalScore", 1500);
    Prefs::SetInt("SavedQuest", c.index);
    // Starts at 1 so that the reset to 0 made by Next can be seen.
    Prefs::SetInt("skip", 1);
    if (c.won) {
        win(c.index);
    } else {
        startAndConfirm(c.index);
        lose();
    }
    switch (c.press) {
        case Press::Next:
            gm->nextLevel();
            ASSERT_TRUE(showing(ads->interstitialAd));  // the level select waits for the advert
            frame();
            EXPECT_TRUE(loadedScenes.empty());
            // Closing the advert is what releases the load; the frame before it shows that nothing
            // loads while it is open.
            net->closeOpenAd();
            break;
        case Press::RestartSuccess:
            gm->RestartSuccess();
            break;
        case Press::HomeSuccess:
            gm->Homesuccess();
            break;
        case Press::FailedRestart:
            gm->FailedRestart();
            break;
        case Press::FailHome:
            gm->FailHome();
            break;
        case Press::Skip:
            gm->SkipLevel();
            break;
    }
    // No frame runs between the button call, or the closing of the advert for Next, and these
    // checks, so the values must be stored by then.
    EXPECT_EQ(Prefs::GetInt("TotalScore"), c.coins);
    EXPECT_EQ(Prefs::GetInt("Level"), c.level);
    EXPECT_EQ(Prefs::GetInt("SavedQuest"), c.savedQuest);
    if (c.press == Press::Next) {
        EXPECT_EQ(Prefs::GetInt("skip"), 0);
    }
    if (c.press == Press::Next) {
        // Next loads the scene "Loading" and leaves the level select's name under this key.
        EXPECT_EQ(Prefs::GetString("Scene"), "CrazyLevelScene");
    }
    if (c.press == Press::RestartSuccess) {
        EXPECT_EQ(Prefs::GetString("Scene"), "MainScene");
    }
    EXPECT_EQ(sceneAfter(), c.scene);
}

// Next adds 500 coins, 1500 to 2000, and moves from index 4 to 5. Restart and Home after the same
// win pay nothing and put the level back to 4, while the frontier stays at 5. At index 9 Next
// leaves both keys at 9, whereas Home leaves the frontier at 10. After a loss, restarting or going
// home changes no number.
INSTANTIATE_TEST_SUITE_P(
    Buttons, OutcomeTable,
    ::testing::Values(
        OutcomeCase{"WonNext", 4, true, Press::Next, 2000, 5, 5, "Loading"},
        OutcomeCase{"WonNextOnIndexEight", 8, true, Press::Next, 2000, 9, 9, "Loading"},
        OutcomeCase{"WonNextOnTheLastLevel", 9, true, Press::Next, 2000, 9, 9, "Loading"},
        OutcomeCase{"WonRestart", 4, true, Press::RestartSuccess, 1500, 4, 5, "MainScene"},
        OutcomeCase{"WonHome", 4, true, Press::HomeSuccess, 1500, 4, 5, "MainMenu"},
        OutcomeCase{"WonHomeOnTheLastLevel", 9, true, Press::HomeSuccess, 1500, 9, 10, "MainMenu"},
        OutcomeCase{"LostRestart", 4, false, Press::FailedRestart, 1500, 4, 4, "MainScene"},
        OutcomeCase{"LostHome", 4, false, Press::FailHome, 1500, 4, 4, "MainMenu"},
        OutcomeCase{"Skip", 4, false, Press::Skip, 0, 4, 4, "CrazyLevelScene"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Outcome, NextWithNoAdvertReadyStillReachesTheLevelSelect) {
    win(5);
    // The controller stays and only its advert goes, so Next must not wait for a close that cannot
    // come.
    ads->DestroyInterstitialAd();
    gm->nextLevel();
    EXPECT_EQ(sceneAfter(), "Loading");
}

TEST_F(Outcome, NextWithNoAdvertisingControllerLoadsTheLevelSelectDirectly) {
    win(5);
    engine.Destroy(ads->gameObject());
    // The destroyed controller needs a frame to go; the assertion then confirms that Next really
    // runs without one.
    frame();
    ASSERT_FALSE(vh::MediationManager::Instance());
    gm->nextLevel();
    // The reward does not depend on an advert or on the controller being there.
    EXPECT_EQ(Prefs::GetInt("TotalScore"), 500);
    EXPECT_EQ(sceneAfter(), "Loading");
}

TEST_F(Outcome, RestartAfterAWinPaysNothingAndNextPaysOnce) {
    win(3);
    gm->RestartSuccess();
    // Read before Next is pressed, so coins paid by the win or by the restart would show up here.
    EXPECT_EQ(Prefs::GetInt("TotalScore"), 0);
    // The restarted scene is won again; its Next pays the 500.
    gm->nextLevel();
    EXPECT_EQ(Prefs::GetInt("TotalScore"), 500);
}

// ---- The free-mode marker ------------------------------------------------------------------

// A win raises "Quest" to the level's index and never lowers it: the tenth level
// is the first to take it past 8, where free mode opens.
struct QuestCase {
    // Index of the won level, then the marker before and after the win.
    int index, questBefore, questAfter;
};
class QuestMarker : public Outcome, public ::testing::WithParamInterface<QuestCase> {};

TEST_P(QuestMarker, AWonLevelCarriesTheFreeModeMarkerAlong) {
    Prefs::SetInt("Quest", GetParam().questBefore);
    win(GetParam().index);
    EXPECT_EQ(Prefs::GetInt("Quest"), GetParam().questAfter);
}

// The marker takes the index itself, not the index plus one as the frontier does: winning 8 lifts
// 3 to 8, and winning 4 leaves 15 alone.
INSTANTIATE_TEST_SUITE_P(Wins, QuestMarker,
                         ::testing::Values(QuestCase{0, 0, 0}, QuestCase{8, 3, 8},
                                           QuestCase{9, 8, 9}, QuestCase{4, 15, 15}));

TEST_F(Outcome, ALostLevelLeavesTheFreeModeMarker) {
    Prefs::SetInt("Quest", 2);
    // Index 9 would have raised the marker from 2 to 9 if it had been won.
    startAndConfirm(9);
    lose();
    EXPECT_TRUE(failedWindow->activeSelf());
    EXPECT_EQ(Prefs::GetInt("Quest"), 2);
}

// ---- Failure alternation ----------------------------------------------------------------

TEST_F(Outcome, LosingAlternatesThePlainWindowAndTheSkipOffer) {
    startAndConfirm(4);
    // The plain window comes first and the offer on every second loss. The "skip" key is left at 1
    // after a plain window and at 0 after an offer.
    const bool skipOffered[] = {false, true, false, true};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Both windows are closed by hand so that an open one belongs to this round.
        failedWindow->SetActive(false);
        failSkipWindow->SetActive(false);
        // The previous round ended with time stopped, and the next one has to begin with it
        // running.
        vh::Time::setTimeScale(1);
        // Keeps the count of "fail" at one for each round.
        sounds().clear();
        lm->TriggerFail();
        // 1.9 s with no window and then 0.2 s more put the opening between 1.9 and 2.1 s after the
        // failure.
        seconds(1.9);
        EXPECT_FALSE(failedWindow->activeSelf() || failSkipWindow->activeSelf());
        seconds(0.2);
        EXPECT_EQ(failSkipWindow->activeSelf(), skipOffered[i]);
        EXPECT_EQ(failedWindow->activeSelf(), !skipOffered[i]);
        EXPECT_EQ(Prefs::GetInt("skip"), skipOffered[i] ? 0 : 1);
        ASSERT_EQ(sounds().count("fail"), 1);
        EXPECT_FLOAT_EQ(sounds().last("fail")->volume, 0.7f);
        EXPECT_EQ(vh::Time::timeScale(), 0.0f);
        EXPECT_TRUE(topBannerShown());
        EXPECT_FALSE(pauseButton->activeSelf());
        EXPECT_FALSE(infoButton->activeSelf());
        EXPECT_FALSE(hideButton->activeSelf());
        EXPECT_FALSE(minimap->activeSelf());
    }
}

TEST_F(Outcome, ANextAfterAWinStartsTheAlternationAgain) {
    Prefs::SetInt("skip", 1);
    win(1);
    gm->nextLevel();
    // 0 is also what an offer leaves behind, so the next loss brings the plain window.
    EXPECT_EQ(Prefs::GetInt("skip"), 0);
}

// ---- When the windows open ----------------------------------------------------------------

TEST_F(Outcome, TheSuccessWindowOpensTwoSecondsAfterTheClearedFlagAndOnlyOnce) {
    startAndConfirm(2);
    insPanel->SetActive(true);
    // The flag is set directly rather than through TriggerSuccess, so only the delay after it is
    // timed.
    LevelState::MakelevelCleared();
    frame();
    // The panel and the button go on the next frame, well before the window opens.
    EXPECT_FALSE(insPanel->activeSelf());
    EXPECT_FALSE(hideButton->activeSelf());
    LevelState::MakelevelCleared();  // set again before the window opens
    seconds(1.9);
    EXPECT_FALSE(successWindow->activeSelf());
    seconds(0.2);
    EXPECT_TRUE(successWindow->activeSelf());
    // Opening the window also resets the flag.
    EXPECT_FALSE(LevelState::levelCleared());
    EXPECT_EQ(vh::Time::timeScale(), 0.0f);
    EXPECT_TRUE(nativeBannerShown());

    // The window is closed and time runs again, so the three seconds below are longer than the
    // normal delay and a second opening would be seen.
    gm->aftersSuccess();
    vh::Time::setTimeScale(1);
    LevelState::MakelevelCleared();
    seconds(3);
    EXPECT_FALSE(successWindow->activeSelf());  // once per scene

    hideButton->SetActive(true);
    // This call skips the once-per-scene limit but keeps the two-second wait; only the hide button
    // reacts at once.
    gm->ShowSuccessPopUp();  // opens it again regardless
    EXPECT_FALSE(hideButton->activeSelf());
    seconds(2.1);
    EXPECT_TRUE(successWindow->activeSelf());
}

TEST_F(Outcome, TheStartPanelFreezesTheGameUntilConfirmed) {
    startLevel(5);
    EXPECT_EQ(vh::Time::timeScale(), 1.0f);
    EXPECT_FALSE(mapImage->enabled());
    EXPECT_FALSE(mapInner->activeSelf());
    EXPECT_FALSE(secondaryHud->activeSelf());
    EXPECT_FALSE(startPanel->activeSelf());
    // The panel is not there right after the start; it opens within this quarter of a second and
    // stops time as it does.
    seconds(0.25);
    EXPECT_TRUE(startPanel->activeSelf());
    EXPECT_FALSE(levelCanvas->activeSelf());
    EXPECT_EQ(vh::Time::timeScale(), 0.0f);
    EXPECT_TRUE(nativeBannerShown());
    seconds(5);
    EXPECT_TRUE(startPanel->activeSelf());  // frozen until the player confirms

    EXPECT_FALSE(movement->enabled());
    // Everything below is checked without running a frame, so startok() has to restore time, the
    // map, the controls and the movement in the call itself.
    gm->startok();
    EXPECT_EQ(vh::Time::timeScale(), 1.0f);
    EXPECT_FALSE(startPanel->activeSelf());
    EXPECT_TRUE(mapImage->enabled());
    EXPECT_TRUE(mapInner->activeSelf());
    EXPECT_TRUE(controlsCanvas->enabled());
    EXPECT_TRUE(levelCanvas->activeSelf());
    EXPECT_TRUE(secondaryHud->activeSelf());
    EXPECT_FALSE(infoButton->activeSelf());
    EXPECT_TRUE(pauseButton->activeSelf());
    EXPECT_TRUE(insPanel->activeSelf());
    EXPECT_TRUE(movement->enabled());
    EXPECT_FALSE(nativeBannerShown());
}

TEST_F(Outcome, PausingStopsTimeAndShowsTheNativeBannerAndThePauseAdvert) {
    startAndConfirm(3);
    gm->pause_menu();
    EXPECT_TRUE(pauseMenu->activeSelf());
    EXPECT_FALSE(hideCanvas->activeSelf());
    EXPECT_FALSE(levelCanvas->activeSelf());
    EXPECT_FALSE(controlsCanvas->enabled());
    EXPECT_FALSE(secondaryHud->activeSelf());
    EXPECT_EQ(vh::Time::timeScale(), 0.0f);
    EXPECT_TRUE(nativeBannerShown());
    // Pausing uses the second interstitial, not the one the restart buttons show.
    EXPECT_TRUE(showing(ads->interstitialAd2));
    // The advert is closed before resuming, so the checks after resume() see the game without one
    // open.
    net->closeOpenAd();
    frame();
    gm->resume();
    EXPECT_EQ(vh::Time::timeScale(), 1.0f);
    EXPECT_FALSE(pauseMenu->activeSelf());
    EXPECT_TRUE(levelCanvas->activeSelf());
    EXPECT_TRUE(controlsCanvas->enabled());
    EXPECT_TRUE(secondaryHud->activeSelf());
    EXPECT_FALSE(nativeBannerShown());
}

TEST_F(Outcome, ALevelOutsideTheCareerSetsNothingUp) {
    startLevel(12);
    // Much longer than the quarter second in which a valid level opens its start panel, so a late
    // opening would be caught.
    seconds(1);
    EXPECT_EQ(LevelState::CurrentLevel, 0);
    EXPECT_FALSE(startPanel->activeSelf());
    EXPECT_FALSE(levelCanvas->activeSelf());
    for (vh::GameObject* g : groups) EXPECT_FALSE(g->activeSelf());
    // The rejected index is still written to the log.
    EXPECT_TRUE(logged("12"));
}

TEST_F(Outcome, TheLevelIndexIsLoggedAndLevelTwosTwice) {
    startLevel(1);
    // Index 1 is level two, so the text "1" is expected twice.
    EXPECT_EQ(count("1"), 2);
}

// ---- Advertising calls and time of the other buttons --------------------------------------

struct ButtonCase {
    const char* name;
    bool hidesNative, showsNative, hidesBanner;
    const char* interstitial;  // "1", "2", "rewarded" or ""
    float timeScale;           // afterwards; -1: unchanged
};

class ButtonAds : public Outcome, public ::testing::WithParamInterface<ButtonCase> {};

// Each row starts from the opposite of what the button should bring about: the top banner is up,
// and the native one is up unless the button is meant to show it.
TEST_P(ButtonAds, CallsTheAdvertisingControllerAsTheButtonSays) {
    const ButtonCase& c = GetParam();
    startAndConfirm(4);
    ads->ShowBannerAd();
    if (!c.showsNative) ads->ShowNAtiveBannerAd();
    // 0.5 is neither stopped nor normal speed, so a button that sets 0 or 1 can be told from one
    // that leaves time alone.
    vh::Time::setTimeScale(0.5f);
    // The ids are taken before the press, so the checks ask about the adverts loaded at that
    // moment, whatever the controller holds afterwards.
    const vh::AdId first = ads->interstitialAd, second = ads->interstitialAd2,
                   rewarded = ads->rewardedAd;
    sounds().clear();
    ASSERT_TRUE(vh::ComponentRegistry::call(*gm, c.name, {}));  // as its button does
    if (c.hidesNative) {
        EXPECT_FALSE(nativeBannerShown());
    }
    if (c.showsNative) {
        EXPECT_TRUE(nativeBannerShown());
    }
    EXPECT_EQ(topBannerShown(), !c.hidesBanner);
    const std::string want = c.interstitial;
    // All three are compared in every row, so showing a second advert or the wrong one fails as
    // well.
    EXPECT_EQ(showing(first), want == "1");
    EXPECT_EQ(showing(second), want == "2");
    EXPECT_EQ(showing(rewarded), want == "rewarded");
    // A row with -1 leaves the time scale unchecked; rows that must prove it untouched give 0.5,
    // as skipno and Rateus1 do.
    if (c.timeScale >= 0) {
        EXPECT_EQ(vh::Time::timeScale(), c.timeScale);
    }
    // A button may be silent, but one press must not play the click twice.
    EXPECT_LE(sounds().count("click"), 1);
}

// The restart buttons show the first interstitial and keep the top banner. Of the ways home,
// PauseHome alone shows an advert, and Homesuccess alone leaves the top banner up. SkipYesButton
// is the one row with the rewarded advert.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonAds,
    ::testing::Values(ButtonCase{"Restart", true, false, false, "1", -1},
                      ButtonCase{"PauseRestart", true, false, false, "1", -1},
                      ButtonCase{"FailedRestart", true, false, false, "1", -1},
                      ButtonCase{"Home", true, false, true, "", -1},
                      ButtonCase{"FailHome", true, false, true, "", -1},
                      ButtonCase{"PauseHome", true, false, true, "1", -1},
                      ButtonCase{"RestartSuccess", true, false, false, "1", -1},
                      ButtonCase{"Homesuccess", true, false, false, "", -1},
                      ButtonCase{"skip", true, false, false, "", 0},
                      ButtonCase{"SkipYesButton", true, false, false, "rewarded", -1},
                      ButtonCase{"SkipNoButton", true, false, false, "", 0},
                      ButtonCase{"skipno", true, false, false, "", 0.5f},
                      ButtonCase{"okdone", false, false, false, "", 1},
                      ButtonCase{"cargame", false, false, false, "", 1},
                      ButtonCase{"Rateus", true, false, true, "", 1},
                      ButtonCase{"Rateus1", false, true, false, "", 0.5f},
                      ButtonCase{"Rateus2", true, false, false, "", 1},
                      ButtonCase{"later", false, true, false, "", 1},
                      ButtonCase{"later1", false, false, true, "", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Outcome, TheSkipOfferButtonsSwitchTheFailureWindows) {
    startAndConfirm(4);
    failSkipWindow->SetActive(true);
    // Declining the offer puts the plain failure window in its place, and skip() then closes that
    // one too.
    gm->SkipNoButton();
    EXPECT_FALSE(failSkipWindow->activeSelf());
    EXPECT_TRUE(failedWindow->activeSelf());
    gm->skip();
    EXPECT_FALSE(failedWindow->activeSelf());
    EXPECT_EQ(sounds().count("click") >= 2, true);
    EXPECT_FLOAT_EQ(sounds().last("click")->volume, 0.8f);
}

// No level is started here, so these buttons have to work without one.
TEST_F(Outcome, TheRateUsButtonsOpenTheStorePageAndCloseTheirWindows) {
    rateUs->SetActive(true);
    gm->Rateus();
    EXPECT_TRUE(rateUsCanvas->activeSelf());
    EXPECT_FALSE(rateUs->activeSelf());
    // Rateus2 closes the canvas without opening a page, which is why three pages are expected from
    // four presses.
    gm->Rateus2();
    EXPECT_FALSE(rateUsCanvas->activeSelf());
    gm->moonkite();
    gm->sundrift();
    const auto& opened = engine.app().openedURLs();
    // Stops the test when the count is wrong, before the entries are read by position; they are in
    // the order of the presses.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], LinkSettings::standard().webStorePage);
    EXPECT_EQ(opened[1], LinkSettings::standard().moonkite);
    EXPECT_EQ(opened[2], LinkSettings::standard().sundrift);
}

TEST_F(Outcome, OkDonePlaysItsClipQuietly) {
    gm->okdone();
    ASSERT_EQ(sounds().count("ohno"), 1);
    // Quieter than the failure sound at 0.7 and the click at 0.8.
    EXPECT_FLOAT_EQ(sounds().last("ohno")->volume, 0.4f);
}

TEST_F(Outcome, TheInstructionButtonsSwapThePanelAndItsButton) {
    // The panel and the up button exclude each other: raising the panel hides the button, and
    // lowering it brings the button back.
    gm->InstructionsUp();
    EXPECT_TRUE(insPanel->activeSelf());
    EXPECT_FALSE(upButton->activeSelf());
    gm->InstructionsDown();
    EXPECT_FALSE(insPanel->activeSelf());
    EXPECT_TRUE(upButton->activeSelf());
}

}  // namespace
}  // namespace levels_testing
