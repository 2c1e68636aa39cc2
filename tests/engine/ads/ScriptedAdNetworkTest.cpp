/*
 * Checks that advert callbacks run at a boundary and not inside the call that caused them, at
 * three levels: the bare event queue, the scripted network, and the AdSystem inside an engine.
 * With a bare network the test makes the boundary itself by calling deliverEvents(); with an
 * engine, running a frame does it. A load ends by an outcome set beforehand or by
 * completePendingLoads(), and the callbacks for shows, closes and rewards wait for the next
 * delivery in the same way.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdEventQueue.h"
#include "engine/ads/AdSystem.h"
#include "engine/ads/ScriptedAdNetwork.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace vh;
using Outcome = ScriptedAdNetwork::Outcome;

TEST(AdEventQueue, EventsQueuedDuringDeliveryWaitForTheNextBoundary) {
    AdEventQueue queue;
    std::vector<std::string> order;
    queue.post([&] {
        order.push_back("first");
        // Posted in the middle of a delivery. Were it run in the same pass, a handler that posts
        // itself again would keep deliver() from returning.
        queue.post([&] { order.push_back("second"); });
    });
    queue.deliver();
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    queue.deliver();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST(AdEventQueue, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    Log::setEcho(false);
    ScopedLogRecorder log;
    AdEventQueue queue;
    int ran = 0;
    // The throwing handler is queued first, so the count of 1 below proves that delivery went on
    // past it.
    queue.post([] { throw MissingReference("bannerView"); });
    queue.post([&] { ++ran; });
    queue.deliver();
    EXPECT_EQ(ran, 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("bannerView"), std::string::npos);
}

// A full-screen load without fill has neither an advert nor an error, unlike a banner, whose
// listener is told "No fill."; the two expectations are therefore separate fields.
struct LoadCase {
    Outcome outcome;
    bool hasAd;
    std::optional<std::string> error;
};

class ScriptedLoadOutcome : public ::testing::TestWithParam<LoadCase> {};

TEST_P(ScriptedLoadOutcome, FullScreenLoadEndsAtTheBoundaryWithTheScriptedResult) {
    ScriptedAdNetwork net;
    net.setLoadOutcome(GetParam().outcome);
    // Set for the other outcomes as well, which shows that the text reaches the result only when
    // the load ends in Error.
    net.setLoadErrorMessage("network down");
    // Optional, because a NoFill result is empty in both fields and could not otherwise be told
    // from a callback that has not come.
    std::optional<AdLoadResult> result;
    net.loadInterstitial("unit-1", [&](const AdLoadResult& r) { result = r; });
    EXPECT_FALSE(result) << "a load result must never arrive inside the load call";
    net.deliverEvents();
    ASSERT_TRUE(result);
    EXPECT_EQ(static_cast<bool>(result->ad), GetParam().hasAd);
    EXPECT_EQ(result->error.has_value(), GetParam().error.has_value());
    if (result->error) {
        EXPECT_EQ(result->error->message, *GetParam().error);
    }
    // In the rows without an advert this asks about an empty id, which must be answered with
    // false.
    EXPECT_EQ(net.canShowAd(result->ad), GetParam().hasAd);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ScriptedLoadOutcome,
                         ::testing::Values(LoadCase{Outcome::Ready, true, std::nullopt},
                                           LoadCase{Outcome::NoFill, false, std::nullopt},
                                           LoadCase{Outcome::Error, false, "network down"}));

TEST(ScriptedAdNetwork, OutcomeNoneWaitsUntilTheTestDecidesPerKind) {
    // No outcome is set, so the loads below stay pending until the test completes them.
    ScriptedAdNetwork net;
    int interstitials = 0, rewarded = 0;
    net.loadInterstitial("i", [&](const AdLoadResult& r) { interstitials += r.ad ? 1 : 0; });
    net.loadRewarded("r", [&](const AdLoadResult& r) { rewarded += r.ad ? 1 : 0; });
    net.deliverEvents();
    EXPECT_EQ(interstitials + rewarded, 0);
    EXPECT_EQ(net.pendingLoads(AdKind::Interstitial), 1);

    // Ends the waiting rewarded load alone; its callback still needs the delivery on the next
    // line.
    EXPECT_TRUE(net.completePendingLoads(AdKind::Rewarded, Outcome::Ready));
    net.deliverEvents();
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(interstitials, 0);
    EXPECT_EQ(net.pendingLoads(AdKind::Interstitial), 1);

    // A per-kind outcome leaves the other kinds as they were.
    net.setLoadOutcome(AdKind::Rewarded, Outcome::Ready);
    net.loadRewarded("r", [&](const AdLoadResult& r) { rewarded += r.ad ? 1 : 0; });
    // Joins the interstitial still waiting from the start, which makes the pending count 2, while
    // the rewarded load above ends at once and takes its count from 1 to 2.
    net.loadInterstitial("i", [&](const AdLoadResult& r) { interstitials += r.ad ? 1 : 0; });
    net.deliverEvents();
    EXPECT_EQ(rewarded, 2);
    EXPECT_EQ(interstitials, 0);
    EXPECT_EQ(net.pendingLoads(AdKind::Interstitial), 2);
}

TEST(ScriptedAdNetwork, ShownAdvertOpensClosesAndShowsOnlyOnce) {
    ScriptedAdNetwork net;
    net.setLoadOutcome(Outcome::Ready);
    AdId ad;
    net.loadInterstitial("i", [&](const AdLoadResult& r) { ad = r.ad; });
    net.deliverEvents();
    std::vector<std::string> events;
    AdListener l;
    l.onOpened = [&] { events.push_back("opened"); };
    l.onImpression = [&] { events.push_back("impression"); };
    l.onClosed = [&] { events.push_back("closed"); };
    l.onFailedToShow = [&](const AdError& e) { events.push_back("failed: " + e.message); };
    net.setListener(ad, l);

    net.showAd(ad);
    EXPECT_TRUE(events.empty());
    // The advert stops being showable at the call itself, before "opened" is delivered, so code
    // asking in between cannot show it twice.
    EXPECT_FALSE(net.canShowAd(ad));
    net.deliverEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression"}));
    ASSERT_TRUE(net.openAd());
    EXPECT_TRUE(net.closeOpenAd());
    net.deliverEvents();
    EXPECT_EQ(events.back(), "closed");
    EXPECT_FALSE(net.openAd());

    net.showAd(ad);  // used up
    net.deliverEvents();
    EXPECT_EQ(events.back(), "failed: The advert was already shown.");
}

TEST(ScriptedAdNetwork, ScriptedShowFailureAndRewardReachTheirCallbacks) {
    ScriptedAdNetwork net;
    net.setLoadOutcome(Outcome::Ready);
    AdId first, second;
    net.loadRewarded("r", [&](const AdLoadResult& r) { first = r.ad; });
    net.loadRewarded("r", [&](const AdLoadResult& r) { second = r.ad; });
    net.deliverEvents();

    std::string failure;
    AdListener l;
    l.onFailedToShow = [&](const AdError& e) { failure = e.message; };
    net.setListener(first, l);
    // Affects a single show: the first advert fails, and the second, shown further down, opens
    // normally.
    net.failNextShow("no window");
    net.showRewardedAd(first,
                       [](const AdReward&) { ADD_FAILURE() << "a failed show grants nothing"; });
    net.deliverEvents();
    EXPECT_EQ(failure, "no window");
    // The failed show left no advert open, so there is nothing to grant a reward for.
    EXPECT_FALSE(net.grantReward());

    double earned = 0;
    net.showRewardedAd(second, [&](const AdReward& r) { earned += r.amount; });
    net.deliverEvents();
    // Accepted at once, but the callback runs at the next delivery: earned is 0 before it and 5
    // after.
    EXPECT_TRUE(net.grantReward(AdReward{"coins", 5}));
    EXPECT_EQ(earned, 0);
    net.deliverEvents();
    EXPECT_EQ(earned, 5);
}

TEST(ScriptedAdNetwork, DestroyedAdvertHearsNothingEvenFromItsOwnHandler) {
    ScriptedAdNetwork net;
    net.setLoadOutcome(Outcome::Ready);
    AdId banner = net.createBanner("b", AdSize::Banner, AdPosition::top());
    int loaded = 0, closed = 0;
    AdListener l;
    l.onLoaded = [&] { ++loaded; };
    // The banner is destroyed while its own callback is running, so delivery must not rely on the
    // banner still existing once the handler returns.
    l.onClosed = [&] {
        ++closed;
        net.destroyAd(banner);  // a handler may destroy its own advert
    };
    net.setListener(banner, l);
    net.loadBanner(banner);
    net.fireClosed(banner);
    // Three events now wait: one loaded and two closed. Delivering the first closed destroys the
    // banner, so the last is dropped and both counters end at 1.
    net.fireClosed(banner);
    net.deliverEvents();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(closed, 1) << "the second event was for a destroyed banner";
    EXPECT_FALSE(net.exists(banner));
    EXPECT_FALSE(net.canShowAd(banner));
}

TEST(ScriptedAdNetwork, BannersShowAtTheirPositionsOnceLoaded) {
    ScriptedAdNetwork net;
    AdId top = net.createBanner("top", AdSize::Banner, AdPosition::top());
    AdId box = net.createBanner("box", AdSize::MediumRectangle, AdPosition::at(0, 70));
    net.loadBanner(top);
    net.loadBanner(box);
    net.showBanner(top);
    net.showBanner(box);
    EXPECT_TRUE(net.visibleBanners().empty()) << "still loading";
    // No deliverEvents() follows: a finished load makes a banner that was asked for visible
    // immediately, and only callbacks wait for the boundary.
    net.completePendingLoads(Outcome::Ready);
    auto visible = net.visibleBanners();
    ASSERT_EQ(visible.size(), 2u);
    // Checking by index relies on the list keeping the order in which the banners were created and
    // shown here.
    EXPECT_EQ(visible[0].ad, top);
    EXPECT_EQ(visible[0].position, AdPosition::top());
    EXPECT_EQ(visible[1].size, AdSize::MediumRectangle);
    EXPECT_EQ(visible[1].position, AdPosition::at(0, 70));
    net.hideBanner(top);
    visible = net.visibleBanners();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].ad, box);
}

TEST(ScriptedAdNetwork, BannerLoadFailuresCarryAMessage) {
    ScriptedAdNetwork net;
    std::vector<std::string> failures;
    AdListener l;
    l.onFailedToLoad = [&](const AdError& e) { failures.push_back(e.message); };
    AdId banner = net.createBanner("b", AdSize::Banner, AdPosition::top());
    net.setListener(banner, l);
    net.setLoadOutcome(Outcome::NoFill);
    net.loadBanner(banner);
    net.setLoadOutcome(Outcome::Error);
    net.setLoadErrorMessage("bad unit");
    // Both loads of the same banner are made before the one delivery, so each failure has to keep
    // the outcome and message that held when its own load was made.
    net.loadBanner(banner);
    net.deliverEvents();
    EXPECT_EQ(failures, (std::vector<std::string>{"No fill.", "bad unit"}));
}

TEST(AdSystem, DeliversAtTheEndOfTheFrameAndDefaultsToAScriptedNetwork) {
    Engine engine;
    AdSystem& ads = engine.system<AdSystem>();
    auto* net = ads.serviceAs<ScriptedAdNetwork>();
    ASSERT_NE(net, nullptr);
    bool done = false;
    net->loadRewarded("r", [&](const AdLoadResult&) { done = true; });
    engine.frame(1 / 60.f);
    EXPECT_FALSE(done) << "the default network leaves loads waiting";
    // Completed between two frames, so the callback is only queued and done stays false until the
    // next frame ends.
    net->completePendingLoads(Outcome::Ready);
    EXPECT_FALSE(done);
    engine.frame(1 / 60.f);
    EXPECT_TRUE(done);
}

TEST(AdSystem, InitialisationAndMainThreadWorkArriveOneBoundaryApart) {
    Engine engine;
    AdService& ads = engine.system<AdSystem>().service();
    std::vector<std::uint64_t> frames;
    ads.initialize([&] {
        frames.push_back(Time::frameCount());
        // Posted while the initialisation callback is being delivered, so it waits one boundary
        // more: if the first number is n, the second is n + 1.
        ads.runOnMainThread([&] { frames.push_back(Time::frameCount()); });
    });
    EXPECT_TRUE(frames.empty());
    engine.runFrames(3);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST(AdSystem, ReplacingTheServiceFromAnEventIsSafe) {
    Engine engine;
    AdSystem& system = engine.system<AdSystem>();
    bool replaced = false;
    system.service().runOnMainThread([&] {
        system.setService(std::make_unique<ScriptedAdNetwork>());
        // Written after the swap, through a capture of the running lambda, so the handler has to
        // outlive the replacement of the service it was queued on.
        replaced = true;
    });
    // Still queued on the old network when the handler above replaces it, so the swap happens with
    // delivery unfinished.
    system.service().runOnMainThread([] {});
    engine.runFrames(2);
    EXPECT_TRUE(replaced);
}

TEST(AdSystem, AppStateNoticesReachListenersAtTheBoundary) {
    Engine engine;
    AdSystem& system = engine.system<AdSystem>();
    std::vector<bool> heard;
    int token = system.addAppStateListener([&](bool fg) { heard.push_back(fg); });
    // Two opposite notices before one boundary: both must arrive, in order, and not be merged into
    // the latest state.
    system.applicationForeground(false);
    system.applicationForeground(true);
    EXPECT_TRUE(heard.empty());
    engine.frame(1 / 60.f);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    system.removeAppStateListener(token);
    // Sent after the listener was removed, so the count stays at 2 even though a frame runs.
    system.applicationForeground(true);
    engine.frame(1 / 60.f);
    EXPECT_EQ(heard.size(), 2u);
}
