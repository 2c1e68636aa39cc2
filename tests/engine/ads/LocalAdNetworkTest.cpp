/*
 * Drives a LocalAdNetwork through an Engine and checks what an advert's listener hears and when:
 * load delay, random fill, overlay countdown, reward and banners. The engine's AdSystem owns the
 * network while the tests keep a plain pointer to it. Calls on the network queue their events and
 * running the engine delivers them, so a test acts, runs frames, then compares the recorded
 * strings. Loads take one simulated second under the quick settings, hence the runs of 1.1
 * seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/AdSystem.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

using namespace vh;

namespace {

// Loads fill at a rate of 1.0, and the single house advert makes the overlay's title predictable.
// The countdowns of 5 and 15 seconds and the value of 4200 EUR return in the expectations below,
// so change them together.
AdSettings quickSettings() {
    AdSettings s;
    s.loadDelaySeconds = 1.0;
    s.fillRate = 1.0;
    s.interstitialCountdownSeconds = 5;
    s.rewardedCountdownSeconds = 15;
    s.currencyCode = "EUR";
    s.impressionValueMicros = 4200;
    s.houseAdverts = {"House advert"};
    return s;
}

// An engine running a LocalAdNetwork, with a log of the events it delivered.
struct LocalFixture : ::testing::Test {
    Engine engine;
    // Borrowed from the AdSystem, which owns it; install() points it at the new network on a
    // replacement.
    LocalAdNetwork* net = nullptr;
    std::vector<std::string> events;

    void SetUp() override { install(quickSettings()); }
    void install(AdSettings s) {
        auto owned = std::make_unique<LocalAdNetwork>(std::move(s));
        // Taken before the move below, which leaves owned null.
        net = owned.get();
        engine.system<AdSystem>().setService(std::move(owned));
    }
    // The callbacks capture the fixture, so listeners set on several adverts append to the same
    // list, in order of delivery.
    AdListener recorder() {
        AdListener l;
        l.onLoaded = [this] { events.push_back("loaded"); };
        l.onFailedToLoad = [this](const AdError& e) {
            events.push_back("failed to load: " + e.message);
        };
        l.onImpression = [this] { events.push_back("impression"); };
        l.onOpened = [this] { events.push_back("opened"); };
        l.onClosed = [this] { events.push_back("closed"); };
        l.onFailedToShow = [this](const AdError& e) {
            events.push_back("failed to show: " + e.message);
        };
        l.onPaid = [this](const AdValue& v) {
            events.push_back("paid " + v.currencyCode + " " + std::to_string(v.value));
        };
        return l;
    }
    // The callback writes to a local, so the load must end within the 1.1 seconds run here. The
    // listener is attached only after that, which is why "loaded" is missing from the events of
    // full-screen adverts. A load without an advert returns an empty id, which callers assert on.
    AdId loadFullScreen(AdKind kind) {
        AdId ad;
        auto done = [&](const AdLoadResult& r) { ad = r.ad; };
        if (kind == AdKind::Rewarded)
            net->loadRewarded("r", done);
        else
            net->loadInterstitial("i", done);
        engine.runSeconds(1.1);
        if (ad) net->setListener(ad, recorder());
        return ad;
    }
};

}  // namespace

TEST_F(LocalFixture, LoadEndsAfterTheDelayInUnscaledTimeEvenWhenPaused) {
    Time::setTimeScale(0);  // adverts load while the game is paused
    bool done = false;
    net->loadInterstitial("i", [&](const AdLoadResult& r) { done = static_cast<bool>(r.ad); });
    // 0.9 seconds falls short of the 1.0 second delay and the further 0.2 passes it, with room for
    // whole frames on both sides.
    engine.runSeconds(0.9);
    EXPECT_FALSE(done);
    engine.runSeconds(0.2);
    EXPECT_TRUE(done);
}

TEST_F(LocalFixture, EmptyAdUnitIsALoadError) {
    std::string error;
    net->loadRewarded("",
                      [&](const AdLoadResult& r) { error = r.error ? r.error->message : "none"; });
    engine.runSeconds(1.1);
    EXPECT_EQ(error, "Invalid ad unit.");
}

// Runs 200 loads at the given fill rate and seed; the filled ones in order.
static std::vector<bool> fillPattern(double fillRate, std::uint64_t seed) {
    Engine engine;
    AdSettings s = quickSettings();
    // Without a delay, the single frame below is enough to end all 200 loads.
    s.loadDelaySeconds = 0;
    s.fillRate = fillRate;
    auto owned = std::make_unique<LocalAdNetwork>(s);
    LocalAdNetwork& net = *owned;
    engine.system<AdSystem>().setService(std::move(owned));
    // Seeded after the setup, so nothing drawn while the engine is built can shift the sequence.
    Random::seed(seed);
    std::vector<bool> filled;
    for (int i = 0; i < 200; ++i)
        net.loadInterstitial(
            "i", [&](const AdLoadResult& r) { filled.push_back(static_cast<bool>(r.ad)); });
    // The callbacks refer to the local vector, so they have to run in this frame, before the
    // function returns.
    engine.frame(1 / 60.f);
    return filled;
}

TEST(LocalAdNetworkFill, FillRateIsHonouredAndASeededRunRepeats) {
    auto count = [](const std::vector<bool>& v) {
        return static_cast<int>(std::count(v.begin(), v.end(), true));
    };
    std::vector<bool> a = fillPattern(0.5, 7), b = fillPattern(0.5, 7), c = fillPattern(0.5, 8);
    ASSERT_EQ(a.size(), 200u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // 200 loads at 0.5 fill 100 on average with a standard deviation of about 7, so the bounds lie
    // some four deviations away on either side.
    EXPECT_GT(count(a), 70);
    EXPECT_LT(count(a), 130);
    EXPECT_EQ(count(fillPattern(0.0, 7)), 0);
    EXPECT_EQ(count(fillPattern(1.0, 7)), 200);
}

TEST_F(LocalFixture, InterstitialOverlayCountsDownThenCloses) {
    AdId ad = loadFullScreen(AdKind::Interstitial);
    ASSERT_TRUE(ad);
    // The countdown must run in unscaled time too, or the overlay would never become closable in a
    // paused game.
    Time::setTimeScale(0);
    net->showAd(ad);
    ASSERT_TRUE(net->overlay());
    EXPECT_EQ(net->overlay()->kind, AdKind::Interstitial);
    EXPECT_EQ(net->overlay()->title, "House advert");
    EXPECT_DOUBLE_EQ(net->overlay()->remainingSeconds, 5.0);
    EXPECT_FALSE(net->overlay()->closable);
    EXPECT_TRUE(events.empty()) << "events arrive at the boundary";
    engine.frame(1 / 60.f);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid EUR 4200"}));

    engine.runSeconds(4.5);
    EXPECT_FALSE(net->closeOverlay()) << "no close button during the countdown";
    // The single frame above may have counted 1/60 second already, leaving about 0.483 instead of
    // 0.5; the tolerance of 0.02 covers both.
    EXPECT_NEAR(net->overlay()->remainingSeconds, 0.5, 0.02);
    engine.runSeconds(0.6);
    EXPECT_TRUE(net->overlay()->closable);
    EXPECT_TRUE(net->closeOverlay());
    EXPECT_FALSE(net->overlay());
    engine.frame(1 / 60.f);
    EXPECT_EQ(events.back(), "closed");
    EXPECT_FALSE(net->canShowAd(ad));
}

TEST_F(LocalFixture, RewardIsGrantedOnceWhenTheCountdownEnds) {
    AdId ad = loadFullScreen(AdKind::Rewarded);
    ASSERT_TRUE(ad);
    int rewards = 0;
    net->showRewardedAd(ad, [&](const AdReward&) { ++rewards; });
    // 14.9 seconds stays just inside the 15 second countdown; the 0.2 added below crosses it.
    engine.runSeconds(14.9);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(net->closeOverlay());
    engine.runSeconds(0.2);
    EXPECT_EQ(rewards, 1);
    // The overlay stays open for three more seconds and is then closed, to catch a reward repeated
    // by either.
    engine.runSeconds(3);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(net->closeOverlay());
    engine.frame(1 / 60.f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(events.back(), "closed");
}

TEST_F(LocalFixture, ASecondAdvertCannotCoverAnOpenOne) {
    AdId first = loadFullScreen(AdKind::Interstitial);
    // Both adverts are loaded before either is shown, so the refusal below comes from the open
    // overlay and not from an unfinished load.
    AdId second = loadFullScreen(AdKind::Interstitial);
    net->showAd(first);
    net->showAd(second);
    engine.frame(1 / 60.f);
    EXPECT_EQ(events.back(), "failed to show: Another advert is on screen.");
    EXPECT_EQ(net->overlay()->ad, first);
}

TEST_F(LocalFixture, DestroyingTheShownAdvertTakesItsOverlayAway) {
    AdId ad = loadFullScreen(AdKind::Interstitial);
    net->showAd(ad);
    // No frame has run since showAd(), so its events are still waiting and must be dropped with
    // the advert.
    net->destroyAd(ad);
    EXPECT_FALSE(net->overlay());
    engine.frame(1 / 60.f);
    EXPECT_TRUE(events.empty()) << "a destroyed advert reports nothing";
}

TEST_F(LocalFixture, BannerAppearsAtItsPositionAndEarnsOncePerLoad) {
    AdId box = net->createBanner("box", AdSize::MediumRectangle, AdPosition::at(0, 70));
    net->setListener(box, recorder());
    net->loadBanner(box);
    // Asked for while the load is still running: the request is remembered, and the banner appears
    // when the load ends.
    net->showBanner(box);
    engine.runSeconds(1.1);
    auto visible = net->visibleBanners();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].position, AdPosition::at(0, 70));
    EXPECT_EQ(visible[0].adUnit, "box");
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "impression", "paid EUR 4200"}));
    net->hideBanner(box);
    net->showBanner(box);
    engine.frame(1 / 60.f);
    EXPECT_EQ(events.size(), 3u) << "showing the same load again is no new impression";
    net->hideBanner(box);
    EXPECT_TRUE(net->visibleBanners().empty());
}

TEST_F(LocalFixture, BannerNoFillIsReported) {
    AdSettings s = quickSettings();
    s.fillRate = 0;
    // Replaces the network SetUp() installed, so the banner must be created after this, on the one
    // net now points to.
    install(s);
    AdId banner = net->createBanner("b", AdSize::Banner, AdPosition::top());
    net->setListener(banner, recorder());
    net->loadBanner(banner);
    net->showBanner(banner);
    engine.runSeconds(1.1);
    EXPECT_EQ(events, std::vector<std::string>{"failed to load: No fill."});
    EXPECT_TRUE(net->visibleBanners().empty());
}
