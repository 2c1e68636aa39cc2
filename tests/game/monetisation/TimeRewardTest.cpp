/*
 * Runs TimeReward inside a real engine with a fixed local clock, so that hours of waiting pass in
 * one call. The scene source builds a reward each time the main menu loads; open() loads a scene
 * and runs one frame, after which the tests read the display text and the claim button.
 * TimeReward::instance is shared by all of these scenes, and the object behind it must outlive
 * scene changes while later copies remove themselves. The usual sequence is to advance the clock,
 * run a frame, then check, because the text is refreshed during the frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/clock/ClockSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/common/ProgressKeys.h"
#include "game/monetisation/TimeReward.h"

namespace {

using vh::DateTime;
using vh::Prefs;

// Main menu scenes that each hold a timed reward, and a level scene without one.
class TimeRewardTest : public ::testing::Test {
protected:
    // Declared before clock, whose initialiser needs the engine to be built already.
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    vh::FixedLocalClock& clock =
        engine.system<vh::ClockSystem>().useFixedClock(DateTime(2024, 3, 1, 12, 0, 0), false);
    std::shared_ptr<vh::FunctionSceneSource> scenes = std::make_shared<vh::FunctionSceneSource>();
    int timeInMinutes = 90;
    int menuRewards = 0;  // timed rewards built by the menu scenes

    TimeRewardTest() {
        vh::Log::setEcho(false);
        // The instance is static and can still refer to a reward of an earlier test, so it is
        // cleared before a scene builds a new one.
        TimeReward::instance.reset();
        engine.scenes().setBuildOrder({"Splash", "MainMenu", "MainScene"});
        engine.scenes().setSource(scenes);
        // The builder runs at load time, so a test that wants another wait must set timeInMinutes
        // before it calls open().
        scenes->add("MainMenu", [this](vh::Engine& e) { buildReward(e); });
        scenes->add("MainScene", [](vh::Engine& e) { e.createObject("Level"); });
        scenes->add("Splash", [](vh::Engine&) {});
    }
    void buildReward(vh::Engine& e) {
        // Counts every build, including a duplicate that is destroyed soon after, which lets a
        // test tell a removed copy from one never made.
        ++menuRewards;
        vh::GameObject& root = e.createObject("TimeRewardCanvas");
        root.AddComponent<vh::Canvas>();
        root.AddComponent<vh::AudioSource>();
        vh::GameObject& panel = e.createObject("Panel", &root.transform());
        vh::Button& claim = e.createObject("Claim", &panel.transform()).AddComponent<vh::Button>();
        // Starts disabled so that an enabled button later can only be the work of the countdown.
        claim.interactable = false;
        TimeReward& reward = root.AddComponent<TimeReward>();
        // The fields are filled after the component is attached but before open() runs the first
        // frame.
        reward.timeInMinutes = timeInMinutes;
        reward.rewardCoins = 35;
        reward.claimButtom = &claim;
        reward.displayText =
            &e.createObject("Display", &panel.transform()).AddComponent<vh::Text>();
        reward.coinText = &e.createObject("CoinText", &panel.transform()).AddComponent<vh::Text>();
        reward.sound_coins = "coins";
    }
    void open(const std::string& scene) {
        ASSERT_TRUE(engine.scenes().loadNow(engine, scene));
        engine.frame(1 / 60.f);
    }
    TimeReward& reward() { return TimeReward::instance.require("instance"); }
    vh::Text& display() { return *reward().displayText; }
    int rewardsAlive() {
        return static_cast<int>(engine.findObjectsOfType<TimeReward>(true).size());
    }
};

TEST_F(TimeRewardTest, CountsDownMinutesAndSecondsThenOffersTheClaim) {
    open("MainMenu");
    EXPECT_EQ(display().text, "30 : 0");  // 1 h 30 min left: the hours part is not shown
    clock.advanceSeconds(15 * 60);
    engine.frame(1 / 60.f);
    EXPECT_EQ(display().text, "15 : 0");
    EXPECT_FALSE(reward().claimButtom->interactable);

    // 15 + 75 minutes make up the full 90, so the wait is over at exactly zero time left.
    clock.advanceSeconds(75 * 60);
    engine.frame(1 / 60.f);
    EXPECT_TRUE(reward().claimButtom->interactable);
    EXPECT_EQ(display().text, "Claim 35 coins: ➠");
}

TEST_F(TimeRewardTest, ClaimPaysPlaysAndRestartsTheWait) {
    timeInMinutes = 1;
    Prefs::SetInt(keys::TotalScore, 10);
    open("MainMenu");
    // One second more than the one-minute wait, so the claim is due.
    clock.advanceSeconds(61);
    engine.frame(1 / 60.f);
    ASSERT_TRUE(reward().claimButtom->interactable);

    reward().ClaimReward();
    // 10 coins saved before the scene opened plus the reward of 35.
    EXPECT_EQ(Prefs::GetInt(keys::TotalScore), 45);
    EXPECT_FALSE(reward().claimButtom->interactable);
    EXPECT_EQ(reward().coinText->text, "You Got 20 Free Coins!");  // whatever was paid
    const vh::PlayedSound* coins = engine.system<vh::AudioSystem>().recording()->last("coins");
    ASSERT_NE(coins, nullptr);
    EXPECT_FLOAT_EQ(coins->volume, 1);
    engine.frame(1 / 60.f);
    // The clock has not moved since the claim, so the new wait still shows its full minute.
    EXPECT_EQ(display().text, "1 : 0");
}

TEST_F(TimeRewardTest, SurvivesSceneLoadsAsTheOneInstanceWithItsCanvasOnlyInTheMenu) {
    open("MainMenu");
    TimeReward* first = &reward();
    ASSERT_EQ(display().text, "30 : 0");
    EXPECT_TRUE(first->GetComponent<vh::Canvas>()->enabled());

    open("MainScene");
    ASSERT_EQ(TimeReward::instance.get(), first);
    EXPECT_FALSE(first->GetComponent<vh::Canvas>()->enabled());
    clock.advanceSeconds(10 * 60);
    // 30 minutes were shown before the ten that passed here. The text is checked although the
    // canvas is off, since hiding the canvas must not stop the component.
    engine.frame(1 / 60.f);
    EXPECT_EQ(display().text, "20 : 0");  // the countdown kept running in the level

    open("MainMenu");
    engine.frame(1 / 60.f);  // the duplicate's destroy completes at the end of its first frame
    // The menu built a second reward, but the instance is still the first object and just one is
    // alive.
    EXPECT_EQ(menuRewards, 2);
    EXPECT_EQ(TimeReward::instance.get(), first);
    EXPECT_EQ(rewardsAlive(), 1);
    EXPECT_TRUE(first->GetComponent<vh::Canvas>()->enabled());
    // Unchanged text shows that coming back to the menu did not restart the wait.
    EXPECT_EQ(display().text, "20 : 0");
}

TEST(TimeRewardCountdownText, DropsTheHours) {
    // 1 h 15 min gives just its minutes part, and 7 s below gives "0 : 7" with no leading zero.
    EXPECT_EQ(TimeReward::countdownText(vh::TimeSpan(0, 1, 15, 0)), "15 : 0");
    EXPECT_EQ(TimeReward::countdownText(vh::TimeSpan(0, 0, 0, 7)), "0 : 7");
}

}  // namespace
