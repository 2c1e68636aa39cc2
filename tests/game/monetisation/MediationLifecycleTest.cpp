/*
 * Checks the advertising controller's life on a scripted network: one surviving instance, one
 * round of start-up work, and the log line for each kind of advert event. A test chooses the load
 * outcome, creates the controller and runs frames, because service callbacks reach the controller
 * through the frame loop and not at the moment they are fired. The network's recorded calls show
 * what was asked for and in which order, while the log shows what the controller made of the
 * answers. The outcome has to be set before the frames that issue the requests.
 */
#include "MediationFixture.h"
#include "engine/core/SceneManager.h"

using namespace vh;
using namespace vh::testing;

using MediationLifecycle = MediationFixture;

TEST_F(MediationLifecycle, ASecondControllerDestroysItselfAndTheFirstStays) {
    net->setLoadOutcome(Outcome::Ready);
    MediationManager& first = createController("First");
    // A Ref turns empty once its object is destroyed, so it can still be tested after the frames;
    // a plain reference would dangle.
    Ref<GameObject> secondObject(&engine.createObject("Second"));
    secondObject->AddComponent<MediationManager>();
    // The first controller keeps the instance as soon as the second is added, before a frame has
    // run.
    EXPECT_EQ(MediationManager::Instance().get(), &first);
    frames(3);
    EXPECT_FALSE(secondObject) << "the duplicate's object is gone";
    EXPECT_EQ(MediationManager::Instance().get(), &first);
    EXPECT_TRUE(first.gameObject().persistent());
    EXPECT_EQ(log.count("Initialization complete."), 1);
    // One controller creates two banners, the top one and the native one. A second active
    // controller would raise the count to 4.
    EXPECT_EQ(callCount("createBanner"), 2) << "only the first controller asks for adverts";
}

// Here the duplicate may remove just its own component. Destroying the shared object, as happens
// for a duplicate on its own object, would take the first controller with it.
TEST_F(MediationLifecycle, ADuplicateOnTheSameObjectLeavesTheObjectToTheFirst) {
    MediationManager& first = createController();
    first.gameObject().AddComponent<MediationManager>();
    frames(2);
    ASSERT_TRUE(MediationManager::Instance());
    EXPECT_EQ(MediationManager::Instance().get(), &first);
    EXPECT_EQ(first.gameObject().GetComponents<MediationManager>().size(), 1u);
}

TEST_F(MediationLifecycle, InitialisationWorkRunsOnceOnTheFrameAfterTheServiceIsReady) {
    net->setLoadOutcome(Outcome::Ready);
    MediationManager& m = createController();
    frame();  // Start: the service initialises, its callback arrives at this frame's end
    EXPECT_EQ(callCount("initialize"), 1);
    // The service has been asked to initialise, but the flag and the log line wait for the next
    // frame, so code that needs the adverts cannot rely on them after one frame.
    EXPECT_FALSE(m.issdkinitialize);
    EXPECT_FALSE(log.contains("Initialization complete."));
    frame();
    EXPECT_TRUE(m.issdkinitialize);
    EXPECT_EQ(log.count("Initialization complete."), 1);

    // Requests in their order, the top banner shown last.
    const std::vector<std::string> expected = {
        "createBanner house.vossa.banner.top Banner top",
        "loadBanner",
        "hideBanner",
        "createBanner house.vossa.banner.native MediumRectangle (0,70)",
        "loadBanner",
        "hideBanner",
        "loadRewarded house.vossa.rewarded",
        "loadInterstitial house.vossa.interstitial.1",
        "loadInterstitial house.vossa.interstitial.2",
        "showBanner"};
    // The search resumes just past the previous match. That enforces the order and lets repeated
    // entries such as "loadBanner" match separate calls. Other calls may lie between the matches,
    // since just the relative order is checked.
    int at = 0;
    for (const std::string& call : expected) {
        at = callIndex(call, at);
        // Stops at the first gap, because a -1 carried on would break the next search position.
        ASSERT_GE(at, 0) << "missing or out of order: " << call;
        ++at;
    }

    // Asking again does reach the service, so "initialize" counts 2, but the one-time work is
    // guarded: still one completion line and two banners.
    m.AdsInitilize();
    frames(3);
    EXPECT_EQ(callCount("initialize"), 2);
    EXPECT_EQ(log.count("Initialization complete."), 1) << "the repeated work is skipped";
    EXPECT_EQ(callCount("createBanner"), 2);
}

TEST_F(MediationLifecycle, StartupLogLinesWithEveryLoadFilled) {
    initialised(Outcome::Ready);
    // The whole log is compared, so an extra line fails the test as much as a missing one. The
    // five request lines come before the five load results, because the results are delivered
    // after the requests have been made. Both banners log the same request text.
    const std::vector<std::string> expected = {
        "Initialization complete.", "Requesting Banner ad.",       "Requesting Banner ad.",
        "Requesting Rewarded ad.",  "Requesting Interstitial ad.", "Requesting Interstitial ad.",
        "Banner ad loaded.",        "Native Banner ad loaded.",    "Rewarded ad loaded.",
        "Interstitial ad loaded.",  "Interstitial ad loaded."};
    EXPECT_EQ(log.lines(), expected);
}

// A load outcome with the lines that it must produce once each.
struct FailureLines {
    Outcome outcome;
    std::vector<std::string> lines;
};

class MediationLoadFailures : public MediationFixture,
                              public ::testing::WithParamInterface<FailureLines> {};

TEST_P(MediationLoadFailures, EachSlotLogsItsFailureAndStaysEmpty) {
    net->setLoadErrorMessage("offline");
    MediationManager& m = initialised(GetParam().outcome);
    for (const std::string& line : GetParam().lines) EXPECT_EQ(log.count(line), 1) << line;
    // A failed load leaves the interstitial and rewarded handles empty, so they can be tested to
    // see whether an advert is there. The banner handle cannot be used that way.
    EXPECT_FALSE(m.interstitialAd);
    EXPECT_FALSE(m.interstitialAd2);
    EXPECT_FALSE(m.rewardedAd);
    EXPECT_TRUE(m.bannerView) << "a banner handle exists even when its load failed";
    // After 120 further frames the two interstitial requests from start-up are still the only
    // ones; a new try needs an explicit request.
    frames(120);
    EXPECT_EQ(callCount("loadInterstitial"), 2) << "no retry timer";
}

// The "offline" text appears just for Error. With NoFill the banners report "No fill." as their
// error, while the rewarded slot has a line without an error text.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, MediationLoadFailures,
    ::testing::Values(FailureLines{Outcome::Error,
                                   {"Banner ad failed to load with error: offline",
                                    "Native Banner ad failed to load with error: offline",
                                    "Rewarded ad failed to load with error: offline"}},
                      FailureLines{Outcome::NoFill,
                                   {"Banner ad failed to load with error: No fill.",
                                    "Native Banner ad failed to load with error: No fill.",
                                    "Rewarded ad failed to load."}}));

TEST_F(MediationLifecycle, InterstitialFailureLinesForBothSlots) {
    net->setLoadErrorMessage("offline");
    initialised(Outcome::Error);
    // Both interstitial slots log identical text, so one failure in each gives a count of 2.
    EXPECT_EQ(log.count("Interstitial ad failed to load with error: offline"), 2);
    // The new outcome applies to requests made from here on, so both slots are requested again and
    // one frame delivers their answers.
    net->setLoadOutcome(Outcome::NoFill);
    ads->RequestAndLoadInterstitialAd();
    ads->RequestAndLoadInterstitialAd2();
    frame();
    EXPECT_EQ(log.count("Interstitial ad failed to load."), 2);
}

TEST_F(MediationLifecycle, TheControllerSurvivesSceneLoads) {
    auto source = std::make_shared<FunctionSceneSource>();
    source->add("Splash",
                [](Engine& e) { e.createObject("Ads").AddComponent<MediationManager>(); });
    // This scene has no controller of its own, so an instance found after the switch must be the
    // one from "Splash".
    source->add("MainMenu", [](Engine& e) { e.createObject("Menu"); });
    engine.scenes().setSource(source);
    engine.scenes().setBuildOrder({"Splash", "MainMenu"});
    net->setLoadOutcome(Outcome::Ready);
    ASSERT_TRUE(engine.scenes().loadNow(engine, "Splash"));
    frames(3);
    Ref<MediationManager> first = MediationManager::Instance();
    ASSERT_TRUE(first);
    // Keeps the handle from before the scene change; a banner made anew would not compare equal to
    // it.
    AdId banner = first->bannerView;
    engine.scenes().LoadScene("MainMenu");
    frames(2);
    EXPECT_EQ(engine.scenes().activeSceneName(), "MainMenu");
    ASSERT_TRUE(first);
    EXPECT_EQ(MediationManager::Instance().get(), first.get());
    EXPECT_EQ(first->bannerView, banner) << "scene loads do not touch the adverts";
    EXPECT_EQ(log.count("Initialization complete."), 1);
}

TEST_F(MediationLifecycle, InstanceIsEmptyWithoutAController) {
    EXPECT_FALSE(MediationManager::Instance());
    // Using the empty instance through the arrow throws MissingReference, so callers have to test
    // it first.
    EXPECT_THROW(MediationManager::Instance()->ShowBannerAd(), MissingReference);
}

TEST_F(MediationLifecycle, PaidEventLinesKeepTheirFormats) {
    MediationManager& m = initialised();
    const AdValue value{"USD", 1200};
    net->firePaid(m.bannerView, value);
    net->firePaid(m.nativeBannerView, value);
    net->firePaid(m.interstitialAd, value);
    net->firePaid(m.interstitialAd2, value);
    net->firePaid(m.rewardedAd, value);
    // Taken after the events are fired but before the frame. A line logged during firing would
    // fall outside the range and fail the comparison, which shows that the events wait for the
    // frame.
    std::size_t from = log.lines().size();
    frame();
    EXPECT_EQ(linesSince(from),
              (std::vector<std::string>{
                  "Banner ad received a paid event. (currency: USD, value: 1200",
                  "Banner ad received a paid event. (currency: USD, value: 1200",
                  "Interstitial ad received a paid event. (currency: USD, value: 1200)",
                  "Interstitial ad received a paid event. (currency: USD, value: 1200",
                  "Rewarded ad received a paid event. (currency: USD, value: 1200"}));
}

TEST_F(MediationLifecycle, ClickAndImpressionLines) {
    MediationManager& m = initialised();
    // Four adverts with two events each, then two openings, give ten lines, and they must come out
    // in firing order.
    for (AdId ad : {m.bannerView, m.nativeBannerView, m.interstitialAd, m.rewardedAd}) {
        net->fireImpression(ad);
        net->fireClicked(ad);
    }
    net->fireOpened(m.bannerView);
    net->fireOpened(m.nativeBannerView);
    std::size_t from = log.lines().size();
    frame();
    EXPECT_EQ(linesSince(from),
              (std::vector<std::string>{
                  "Banner ad recorded an impression.", "Banner ad recorded a click.",
                  "Native Banner ad recorded an impression.", "NAtive Banner ad recorded a click.",
                  "Interstitial ad recorded an impression.", "Interstitial ad recorded a click.",
                  "Rewarded ad recorded an impression.", "Rewarded ad recorded a click.",
                  "Banner ad opening.", "Native Banner ad opening."}));
}
