/*
 * Checks that a continuation handed to ShowInterstitialAdThen runs exactly once, whatever happens
 * to the advert. With slot 1 empty it runs inside the call and the reload follows; with an advert
 * ready it is held until the close or failure event, which is delivered at a frame end. Each test
 * therefore counts runs before and after frame(), then lets more frames pass to catch a second
 * run. The last two tests cover the plain shows and the timing of show events.
 */
#include "MediationFixture.h"

using namespace vh;
using namespace vh::testing;

using ShowThenContinue = MediationFixture;

TEST_F(ShowThenContinue, WithSlotOneEmptyTheContinuationRunsDuringTheCallThenSlotOneReloads) {
    MediationManager& m = initialised(Outcome::None);  // nothing ever loads
    int runs = 0;
    // Starts at -1 so that a continuation that never ran can't pass for one that ran and saw 0
    // loads.
    int loadsSeenByContinuation = -1;
    net->clearCalls();
    m.ShowInterstitialAdThen([&] {
        ++runs;
        loadsSeenByContinuation = callCount("loadInterstitial");
    });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(loadsSeenByContinuation, 0) << "the reload starts after the continuation";
    EXPECT_EQ(callCount("loadInterstitial house.vossa.interstitial.1"), 1);
    EXPECT_TRUE(log.contains("Interstitial ad is not ready yet. Continue without ad."));
    frames(60);
    EXPECT_EQ(runs, 1);
}

TEST_F(ShowThenContinue, AnEmptyContinuationIsAllowed) {
    MediationManager& m = initialised(Outcome::None);
    m.ShowInterstitialAdThen(nullptr);
    EXPECT_TRUE(log.contains("Interstitial ad is not ready yet. Continue without ad."));
}

TEST_F(ShowThenContinue, WithAnAdvertReadyTheContinuationWaitsForTheClose) {
    MediationManager& m = initialised();
    AdId shown = m.interstitialAd;
    ASSERT_TRUE(shown);
    int runs = 0;
    m.ShowInterstitialAdThen([&] { ++runs; });
    frames(30);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(log.contains("Interstitial ad opening."));
    // Must come before the close: the close starts a reload, and a Ready outcome could refill the
    // slot before the checks below see it empty.
    net->setLoadOutcome(Outcome::None);  // the reload stays in flight
    ASSERT_TRUE(net->closeOpenAd());
    EXPECT_EQ(runs, 0) << "never inside the network's call";
    frame();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(log.contains("Interstitial ad closed."));
    EXPECT_FALSE(m.interstitialAd) << "slot 1 is empty and reloading";
    EXPECT_FALSE(net->exists(shown)) << "the used advert is destroyed, not leaked";
    EXPECT_EQ(net->pendingLoads(AdKind::Interstitial), 1);
    EXPECT_FALSE(m.pendingInterstitialCallback);
    frames(60);
    EXPECT_EQ(runs, 1);
}

TEST_F(ShowThenContinue, AFailedShowRunsTheContinuationOnce) {
    MediationManager& m = initialised();
    int runs = 0;
    net->failNextShow("surface lost");
    m.ShowInterstitialAdThen([&] { ++runs; });
    // The failure is already decided here but its event waits for the frame end, so the
    // continuation has not run yet.
    EXPECT_EQ(runs, 0);
    frame();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(log.contains("Interstitial ad failed to show with error: surface lost"));
    frame();  // the reload (Ready) lands
    EXPECT_TRUE(m.interstitialAd);
    EXPECT_EQ(runs, 1);
}

TEST_F(ShowThenContinue, AnOpenAdvertFailingRunsTheContinuationOnce) {
    MediationManager& m = initialised();
    int runs = 0;
    m.ShowInterstitialAdThen([&] { ++runs; });
    frame();
    ASSERT_TRUE(net->failOpenAd("crashed"));
    frames(2);
    EXPECT_EQ(runs, 1);
    // With no advert left open, no later close event can arrive and run the same continuation
    // again.
    EXPECT_FALSE(net->closeOpenAd()) << "nothing left open";
    frames(2);
    EXPECT_EQ(runs, 1);
}

TEST_F(ShowThenContinue, ASecondCallWhileTheAdvertIsOpenLosesNeitherContinuation) {
    MediationManager& m = initialised();
    int first = 0, second = 0;
    m.ShowInterstitialAdThen([&] { ++first; });
    frame();
    // Slot 1's advert is already on screen, so this call finds nothing ready: it runs its own
    // continuation, then reloads the slot. That reload removes the open advert, which would leave
    // the first caller waiting for a close that never comes, so the first continuation is released
    // as well. Both counts are 1 before another frame runs.
    m.ShowInterstitialAdThen([&] { ++second; });
    EXPECT_EQ(second, 1) << "nothing ready: at once";
    EXPECT_EQ(first, 1) << "reloading slot 1 took the open advert away, so its caller goes on";
    // A late close of the dropped advert must not run either continuation again.
    net->closeOpenAd();
    frames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(ShowThenContinue, AContinuationThatStopsOnAMissingReferenceStillLeavesSlotOneReloading) {
    MediationManager& m = initialised(Outcome::None);
    net->clearCalls();
    // The exception must be caught inside the call. If it escaped, the reload that follows the
    // continuation would be skipped and slot 1 would stay empty.
    m.ShowInterstitialAdThen([] { throw MissingReference("loadingScreen"); });
    EXPECT_EQ(callCount("loadInterstitial"), 1);
    EXPECT_EQ(log.count("MissingReference: Ads/MediationManager.interstitial continuation stopped: "
                        "loadingScreen is not set"),
              1);
}

TEST_F(ShowThenContinue, PlainShowsOfBothSlots) {
    MediationManager& m = initialised(Outcome::None);
    net->clearCalls();
    m.ShowInterstitialAd();
    EXPECT_EQ(log.count("Interstitial ad is not ready yet."), 1);
    EXPECT_EQ(callCount("load"), 0) << "slot 1's plain show loads nothing";
    // Unlike slot 1's plain show, this one requests a load when it finds its slot empty.
    m.ShowInterstitialAd2();
    EXPECT_EQ(log.count("Interstitial ad is not ready yet."), 2);
    EXPECT_EQ(callCount("loadInterstitial house.vossa.interstitial.2"), 1);

    // Answers the load requested by the failed show above, so slot 2 is filled without another
    // request from the test.
    net->completePendingLoads(Outcome::Ready);
    frame();
    ASSERT_TRUE(m.interstitialAd2);
    AdId shown = m.interstitialAd2;
    m.ShowInterstitialAd2();
    frame();
    net->closeOpenAd();
    frame();
    EXPECT_TRUE(log.contains("Interstitial ad closed."));
    EXPECT_FALSE(net->exists(shown));
    EXPECT_NE(m.interstitialAd2, shown);
}

TEST_F(ShowThenContinue, EventsOfAShowArriveAtTheFrameEndNotInsideTheCall) {
    MediationManager& m = initialised();
    std::size_t before = log.lines().size();
    m.ShowInterstitialAd();
    // An unchanged line count shows that even the opening event is not handled inside the call.
    EXPECT_EQ(log.lines().size(), before);
    EXPECT_FALSE(m.showAppOpenAd);
    frame();
    EXPECT_TRUE(m.showAppOpenAd);
    EXPECT_EQ(linesSince(before),
              (std::vector<std::string>{"Interstitial ad opening.",
                                        "Interstitial ad recorded an impression."}));
}
