/*
 * Drives the daily reward panel through real preferences and a fixed clock, from the first launch
 * to the end of the six-day cycle. A test first stores the next claim time and the "Days" index,
 * then opens the panel, which reads both when it starts, and then claims or moves the clock.
 * Results are read back from the buttons, the ring, the texts and the stored keys. Seeding has to
 * come before openPanel, since the start decides which day is offered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/clock/ClockSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/ProgressKeys.h"
#include "game/monetisation/DailyRewardManage.h"

namespace {

using vh::DateTime;
using vh::Prefs;

// The daily panel with six day buttons, on a clock that stands still unless moved.
class DailyRewardManageTest : public ::testing::Test {
protected:
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    vh::FixedLocalClock& clock =
        engine.system<vh::ClockSystem>().useFixedClock(DateTime(2024, 3, 1, 12, 0, 0), false);
    std::vector<vh::GameObject*> days;
    DailyRewardManage* panel = nullptr;
    vh::Image* ring = nullptr;
    vh::Text* timer = nullptr;
    vh::Text* coinText = nullptr;

    DailyRewardManageTest() { vh::Log::setEcho(false); }

    // Builds the panel inactive, so its references and the day buttons are in place before it
    // starts. Activating the root and running one frame then covers both the start and the first
    // pass of the frame loop. The buttons begin interactable, so a locked day in a test is the
    // panel's doing.
    void openPanel(int dayButtons = 6) {
        vh::GameObject& root = engine.createObject("DailyReward");
        root.SetActive(false);
        vh::GameObject& dayCoin = engine.createObject("DayCoin", &root.transform());
        for (int i = 0; i < dayButtons; ++i) {
            vh::GameObject& day =
                engine.createObject("Day" + std::to_string(i + 1), &dayCoin.transform());
            day.AddComponent<vh::Image>().sprite = "day";
            day.AddComponent<vh::Button>().interactable = true;
            day.AddComponent<vh::Animator>().setEnabled(false);
            days.push_back(&day);
        }
        ring = &engine.createObject("Ring", &root.transform()).AddComponent<vh::Image>();
        timer = &engine.createObject("Timer", &root.transform()).AddComponent<vh::Text>();
        coinText = &engine.createObject("CoinText", &root.transform()).AddComponent<vh::Text>();
        panel = &root.AddComponent<DailyRewardManage>();
        panel->myImage = ring;
        panel->timer = timer;
        panel->DayCoin = &dayCoin;
        panel->coinText = coinText;
        panel->claimedimg = "claimed";
        root.SetActive(true);
        engine.frame(1 / 60.f);
    }
    // The claim time is kept as six separate integers, so all six have to be written for the panel
    // to rebuild the same moment. "Days" is separate and is set by the tests that need it.
    void storeNextClaim(DateTime when) {
        Prefs::SetInt(keys::Year, when.year());
        Prefs::SetInt(keys::Month, when.month());
        Prefs::SetInt(keys::Day, when.day());
        Prefs::SetInt(keys::Hour, when.hour());
        Prefs::SetInt(keys::Minute, when.minute());
        Prefs::SetInt(keys::Second, when.second());
    }
    DateTime storedNextClaim() {
        return DateTime(Prefs::GetInt(keys::Year), Prefs::GetInt(keys::Month),
                        Prefs::GetInt(keys::Day), Prefs::GetInt(keys::Hour),
                        Prefs::GetInt(keys::Minute), Prefs::GetInt(keys::Second));
    }
    // Day indices start at 0, so index 0 is the object named "Day1". These helpers do no bounds
    // check and need openPanel to have filled the list.
    bool interactable(int day) { return days[day]->GetComponent<vh::Button>()->interactable; }
    bool animated(int day) { return days[day]->GetComponent<vh::Animator>()->enabled(); }
    std::string sprite(int day) { return days[day]->GetComponent<vh::Image>()->sprite; }
};

TEST_F(DailyRewardManageTest, FirstLaunchOffersDayZeroAtOnceAndStoresADayAhead) {
    // The clock does not advance by itself, so the stored time can be compared exactly with this
    // start plus 24 hours.
    const DateTime start = clock.now();
    openPanel();
    EXPECT_EQ(storedNextClaim(), start.addHours(24));
    // An absent "Days" key stands for day 0; opening the panel does not write it.
    EXPECT_FALSE(Prefs::HasKey(keys::Days));
    // The full 24 hours remain, so the ring is full, yet day 0 can be claimed at once. Later days
    // wait for the ring to empty.
    EXPECT_NEAR(ring->fillAmount(), 1, 1e-4);
    EXPECT_TRUE(interactable(0));
    EXPECT_TRUE(animated(0));
    for (int i = 1; i < 6; ++i) EXPECT_FALSE(interactable(i)) << "day " << i;

    panel->AvailDailyReward();
    EXPECT_EQ(Prefs::GetInt(keys::TotalScore), 100);
    EXPECT_EQ(coinText->text, "You Got 100 Free Coins!");
    EXPECT_EQ(Prefs::GetInt(keys::Days), 1);
    // The claim stores now plus one day. The clock has not moved, so this is the same moment that
    // the start stored.
    EXPECT_EQ(storedNextClaim(), start.addDays(1));
    EXPECT_EQ(sprite(0), "claimed");
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(interactable(i)) << "day " << i;
        EXPECT_FALSE(animated(i)) << "day " << i;
    }
}

// One row of the reward table: the zero-based day claimed, the coins added, the text shown and the
// "Days" value left behind.
struct ClaimCase {
    int day;
    int coins;
    const char* message;
    int daysAfter;  // -1: "Days" deleted
};

class DailyClaims : public DailyRewardManageTest,
                    public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(DailyClaims, PayTheTableAndAdvanceTheCycle) {
    const ClaimCase& c = GetParam();
    // A claim time one hour in the past makes the reward due.
    storeNextClaim(clock.now().addHours(-1));
    // Day 0 is tested with the key absent, the same state that a finished cycle leaves.
    if (c.day > 0) Prefs::SetInt(keys::Days, c.day);
    // Starting from 50 coins shows that the reward is added and does not replace the total: day 2
    // must end at 50 + 300 = 350.
    Prefs::SetInt(keys::TotalScore, 50);
    openPanel();
    engine.frame(1 / 60.f);
    ASSERT_TRUE(interactable(c.day));
    panel->AvailDailyReward();
    EXPECT_EQ(Prefs::GetInt(keys::TotalScore), 50 + c.coins);
    EXPECT_EQ(coinText->text, c.message);
    EXPECT_EQ(sprite(c.day), "claimed");
    if (c.daysAfter < 0)
        EXPECT_FALSE(Prefs::HasKey(keys::Days));
    else
        EXPECT_EQ(Prefs::GetInt(keys::Days), c.daysAfter);
}

// Day n pays (n + 1) * 100 coins. Claiming day 5 deletes "Days" instead of storing 6, so the next
// cycle begins at day 0 again.
INSTANTIATE_TEST_SUITE_P(Table, DailyClaims,
                         ::testing::Values(ClaimCase{0, 100, "You Got 100 Free Coins!", 1},
                                           ClaimCase{1, 200, "You Got 200 Free Coins!", 2},
                                           ClaimCase{2, 300, "You Got 300 Free Coins!", 3},
                                           ClaimCase{3, 400, "You Got 400 Free Coins!", 4},
                                           ClaimCase{4, 500, "You Got 500 Free Coins!", 5},
                                           ClaimCase{5, 600, "You Got 600 Free Coins!", -1}),
                         [](const auto& info) { return "Day" + std::to_string(info.param.day); });

TEST_F(DailyRewardManageTest, ReturningAfterTheClaimTimeOffersTheStoredDay) {
    // Three hours overdue gives an empty ring. "Days" = 3 then means that index 3 is offered and
    // index 2, the one before it, shows the claimed picture.
    storeNextClaim(clock.now().addHours(-3));
    Prefs::SetInt(keys::Days, 3);
    openPanel();
    EXPECT_EQ(ring->fillAmount(), 0);
    EXPECT_EQ(sprite(2), "claimed");
    EXPECT_FALSE(interactable(0));
    EXPECT_FALSE(animated(0));
    // The first frame already ran with the empty ring.
    EXPECT_TRUE(interactable(3));
    EXPECT_TRUE(animated(3));
    for (int i : {1, 2, 4, 5}) EXPECT_FALSE(interactable(i)) << "day " << i;
    EXPECT_EQ(timer->text, "");
}

TEST_F(DailyRewardManageTest, BeforeTheClaimTimeNothingIsOfferedAndTheRingCountsDown) {
    storeNextClaim(clock.now().addHours(6));
    Prefs::SetInt(keys::Days, 2);
    openPanel();
    // The ring is the remaining share of 24 hours: 6 / 24 = 0.25.
    EXPECT_NEAR(ring->fillAmount(), 0.25f, 1e-4);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(interactable(i)) << "day " << i;
    EXPECT_EQ(timer->text, "6 : 0 : 0");
    // Moves on by 1 hour, 1 minute and 2 seconds, so 6:00:00 becomes 4:58:58. The text and ring
    // change on the next frame, not when the clock moves.
    clock.advanceSeconds(3600 + 62);
    engine.frame(1 / 60.f);
    EXPECT_EQ(timer->text, "4 : 58 : 58");
    EXPECT_LT(ring->fillAmount(), 0.25f);
}

TEST_F(DailyRewardManageTest, RestartedCycleOffersDayZeroOnlyAtStart) {
    storeNextClaim(clock.now().addHours(-1));
    openPanel();  // "Days" absent after a sixth claim
    EXPECT_TRUE(interactable(0));
    // Further frames with an empty ring must neither lock day 0 nor unlock another day.
    engine.runFrames(3);
    EXPECT_TRUE(interactable(0));  // the frame loop leaves day 0 alone
    for (int i = 1; i < 6; ++i) EXPECT_FALSE(interactable(i)) << "day " << i;
}

TEST_F(DailyRewardManageTest, ClaimRestartsTheRingFull) {
    storeNextClaim(clock.now().addHours(-1));
    Prefs::SetInt(keys::Days, 1);
    openPanel();
    ASSERT_EQ(ring->fillAmount(), 0);
    panel->AvailDailyReward();
    // The claim moves the next claim time a day ahead, so the ring jumps from 0 to 24 / 24.
    EXPECT_NEAR(ring->fillAmount(), 1, 1e-4);
}

// The hours are the component after whole days, so 1 day and 2 hours shows 2, not 26. A negative
// span, as when the claim time has just passed, shows zeros.
TEST(DailyCountdownText, ShowsTheHoursComponentAndNoLeadingZeros) {
    EXPECT_EQ(DailyRewardManage::countdownText(vh::TimeSpan(1, 2, 3, 4)), "2 : 3 : 4");
    EXPECT_EQ(DailyRewardManage::countdownText(vh::TimeSpan(0, 23, 59, 59)), "23 : 59 : 59");
    EXPECT_EQ(DailyRewardManage::countdownText(vh::TimeSpan(0, 0, 0, 9)), "0 : 0 : 9");
    EXPECT_EQ(DailyRewardManage::countdownText(vh::TimeSpan(0, 0, 0, -5)), "0 : 0 : 0");
}

TEST_F(DailyRewardManageTest, AStoredDayWithoutItsButtonStopsTheStartWithALogLine) {
    storeNextClaim(clock.now().addHours(-1));
    // The start looks up child "Days" - 1 to mark it claimed. With 9 that is child 8, beyond the
    // six buttons at 0 to 5, so the start ends with the log line.
    Prefs::SetInt(keys::Days, 9);  // a store from elsewhere
    openPanel();
    EXPECT_TRUE(
        log.contains("MissingReference: DailyReward/DailyRewardManage.Start stopped: DayCoin child "
                     "8 is not set"));
}

}  // namespace
