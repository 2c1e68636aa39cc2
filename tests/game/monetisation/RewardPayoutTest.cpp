/*
 * Checks how a pending reward request turns into coins and a log line. The parameterised test
 * calls userEarnRewd directly with chosen request flags set, then compares the log, the total
 * score and the flags that remain. The RewardedShow tests reach the same payout through
 * ShowRewardedAd and the test network, where events take effect at a frame end, so each network
 * step is followed by frame() before its result is checked.
 */
#include "MediationFixture.h"
#include "game/common/ProgressKeys.h"

using namespace vh;
using namespace vh::testing;

namespace {
// One row of the payout table. setFlags are the requests pending before the call and stillSet
// those that must survive it, so a flag in the first list but not in the second is the one being
// paid.
struct PayoutCase {
    std::vector<std::string_view> setFlags;
    std::string line;  // empty: nothing logged
    int coins;
    std::vector<std::string_view> stillSet;
};
}  // namespace

class RewardPayout : public MediationFixture, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(RewardPayout, TheFirstPendingFlagInOrderIsPaidAndOnlyItIsCleared) {
    MediationManager& m = createController();
    // A non-zero start tells adding from overwriting: with Watchvideo pending the total must
    // become 50 + 100 = 150, not 100.
    Prefs::SetInt(keys::TotalScore, 50);
    for (auto key : GetParam().setFlags) Prefs::SetInt(key, 1);
    std::size_t from = log.lines().size();
    m.userEarnRewd();
    auto lines = linesSince(from);
    if (GetParam().line.empty())
        EXPECT_TRUE(lines.empty());
    else
        EXPECT_EQ(lines, std::vector<std::string>{GetParam().line});
    EXPECT_EQ(Prefs::GetInt(keys::TotalScore), 50 + GetParam().coins);
    // Walks the whole flag list and not just the flags of the case, so a payout that raised or
    // cleared an unrelated flag also fails.
    for (auto key : keys::RewardRequestFlags) {
        bool expectSet = std::find(GetParam().stillSet.begin(), GetParam().stillSet.end(), key) !=
                         GetParam().stillSet.end();
        EXPECT_EQ(Prefs::GetInt(key), expectSet ? 1 : 0) << key;
    }
}

// Rows with several flags fix the priority. With Doublecoin, Skipit, Skiplvlgameplay and
// FreeModeReward set, Doublecoin is paid, the total goes from 50 to 250 and the other three stay
// at 1 for later payouts.
INSTANTIATE_TEST_SUITE_P(
    Flags, RewardPayout,
    ::testing::Values(
        PayoutCase{{keys::Watchvideo}, "Shop_WatchVideo", 100, {}},
        PayoutCase{{keys::Doublecoin}, "Doublecoins", 200, {}},
        PayoutCase{{keys::Skipit}, "LevelUnlocked", 0, {}},
        PayoutCase{{keys::Skiplvlgameplay}, "NextLevelUnlocked", 0, {}},
        PayoutCase{{keys::FreeModeReward}, "MissionStart", 0, {}},
        PayoutCase{
            {keys::Watchvideo, keys::Doublecoin}, "Shop_WatchVideo", 100, {keys::Doublecoin}},
        PayoutCase{
            {keys::Skipit, keys::FreeModeReward}, "LevelUnlocked", 0, {keys::FreeModeReward}},
        PayoutCase{{keys::Doublecoin, keys::Skipit, keys::Skiplvlgameplay, keys::FreeModeReward},
                   "Doublecoins",
                   200,
                   {keys::Skipit, keys::Skiplvlgameplay, keys::FreeModeReward}},
        PayoutCase{{}, "", 0, {}}));

using RewardedShow = MediationFixture;

TEST_F(RewardedShow, EarningTheRewardPaysThenLogsAndTheSlotReloadsAfterTheClose) {
    MediationManager& m = initialised();
    Prefs::SetInt(keys::Watchvideo, 1);
    Prefs::SetInt(keys::Doublecoin, 1);
    // Kept because the slot holds a different id once it has reloaded.
    AdId shown = m.rewardedAd;
    m.ShowRewardedAd(nullptr);
    frame();
    EXPECT_TRUE(m.showAppOpenAd);
    std::size_t from = log.lines().size();
    ASSERT_TRUE(net->grantReward());
    EXPECT_EQ(Prefs::GetInt(keys::TotalScore), 0) << "paid at the boundary, not inside the call";
    frame();
    EXPECT_EQ(linesSince(from), (std::vector<std::string>{"Shop_WatchVideo", "Rewarded Ad Shown"}));
    EXPECT_EQ(Prefs::GetInt(keys::TotalScore), 100);
    EXPECT_EQ(Prefs::GetInt(keys::Doublecoin), 1);

    net->closeOpenAd();
    // The first frame after the close delivers the event and destroys the used advert; the second
    // lets the reload land in the slot.
    frame();
    EXPECT_TRUE(log.contains("Rewarded ad closed."));
    EXPECT_FALSE(net->exists(shown));
    frame();
    EXPECT_TRUE(m.rewardedAd);
    EXPECT_NE(m.rewardedAd, shown);
}

TEST_F(RewardedShow, NotReadyLogsAndLoadsAndPaysNothing) {
    // With Outcome::None load requests stay unanswered, so the slot is still empty when the show
    // is asked for.
    MediationManager& m = initialised(Outcome::None);
    Prefs::SetInt(keys::Watchvideo, 1);
    net->clearCalls();
    bool ran = false;
    m.ShowRewardedAd([&] { ran = true; });
    EXPECT_TRUE(log.contains("Rewarded ad is not ready yet."));
    EXPECT_EQ(callCount("loadRewarded house.vossa.rewarded"), 1);
    EXPECT_TRUE(m.callBack) << "the continuation is kept";
    frames(10);
    EXPECT_FALSE(ran);
    EXPECT_EQ(Prefs::GetInt(keys::TotalScore), 0);
    EXPECT_EQ(Prefs::GetInt(keys::Watchvideo), 1);
}

TEST_F(RewardedShow, AFailedShowIsLoggedAndGrantsNothing) {
    MediationManager& m = initialised();
    Prefs::SetInt(keys::Watchvideo, 1);
    net->failNextShow("busy");
    m.ShowRewardedAd(nullptr);
    frame();
    EXPECT_TRUE(log.contains("Rewarded ad failed to show with error: busy"));
    EXPECT_EQ(Prefs::GetInt(keys::Watchvideo), 1);
}
