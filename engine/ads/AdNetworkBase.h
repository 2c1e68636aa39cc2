#pragma once
// What every advertising network of ours shares: the table of adverts, their
// listeners, banner visibility and the event queue. A network decides when a
// load ends and how a shown advert behaves through the hooks below.
#include <map>
#include <string>
#include <vector>

#include "engine/ads/AdEventQueue.h"
#include "engine/ads/AdService.h"

namespace vh {

class AdNetworkBase : public AdService {
public:
    enum class AdState { Created, Loading, Loaded, Failed, Showing, Used };
    enum class LoadOutcome { Ready, NoFill, Error };

    void initialize(std::function<void()> onComplete) override;
    void runOnMainThread(std::function<void()> work) override;

    AdId createBanner(const std::string& adUnit, AdSize size, AdPosition position) override;
    void loadBanner(AdId banner) override;
    void showBanner(AdId banner) override;
    void hideBanner(AdId banner) override;

    void loadInterstitial(const std::string& adUnit, AdLoadCallback done) override;
    void loadRewarded(const std::string& adUnit, AdLoadCallback done) override;
    void loadAppOpen(const std::string& adUnit, AdLoadCallback done) override;
    bool canShowAd(AdId ad) const override;
    void showAd(AdId ad) override;
    void showRewardedAd(AdId ad, AdRewardCallback onReward) override;

    void setListener(AdId ad, AdListener listener) override;
    void destroyAd(AdId ad) override;

    void deliverEvents() override { queue_.deliver(); }

    // Inspection, for the window client and tests.
    std::vector<VisibleBanner> visibleBanners() const;  // loaded, shown banners in creation order
    bool exists(AdId ad) const { return ads_.count(ad.value) != 0; }
    AdKind kindOf(AdId ad) const;
    AdState stateOf(AdId ad) const;   // Used for unknown ids
    bool bannerShown(AdId ad) const;  // asked to show (it may still be loading)
    std::string adUnitOf(AdId ad) const;
    int liveCount(AdKind kind) const;  // adverts of a kind that exist now
    std::size_t queuedEvents() const { return queue_.size(); }
    // Every call made, one line each ("loadInterstitial unit-1"), when recording.
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

protected:
    struct AdRecord {
        AdId id;
        AdKind kind = AdKind::Banner;
        std::string adUnit;
        AdSize size = AdSize::Banner;
        AdPosition position;
        AdState state = AdState::Created;
        bool shown = false;           // banners: asked to show
        bool impressionSent = false;  // banners: one impression per load
        AdListener listener;
        AdLoadCallback loadDone;    // full-screen: until the load ends
        AdRewardCallback onReward;  // rewarded: set by the show
    };

    // A load has begun (record in state Loading); the network ends it with finishLoad.
    virtual void loadStarted(AdRecord& ad) = 0;
    // A full-screen advert is on screen now (state Showing).
    virtual void showStarted(AdRecord& ad) = 0;
    // A loaded banner became visible; networks that count impressions post them.
    virtual void bannerAppeared(AdRecord& /*ad*/) {}
    // The advert is about to be erased (it may be on screen).
    virtual void adDestroyed(const AdRecord& /*ad*/) {}

    // Ends a load: banners hear onLoaded / onFailedToLoad, full-screen loads their
    // callback. A full-screen load that found nothing removes its record.
    void finishLoad(AdId ad, LoadOutcome outcome, const std::string& errorMessage = {});
    // Events of a shown full-screen advert.
    void postOpened(AdId ad);
    void postImpression(AdId ad);
    void postClicked(AdId ad);
    void postPaid(AdId ad, AdValue value);
    void postClosed(AdId ad);  // the advert is used up
    void postFailedToShow(AdId ad, const std::string& message);
    void postReward(AdId ad, AdReward reward);

    AdRecord* find(AdId ad);
    const AdRecord* find(AdId ad) const;
    void post(std::function<void()> event) { queue_.post(std::move(event)); }
    void note(std::string call);
    bool recordCalls_ = false;

private:
    void loadFullScreen(AdKind kind, const std::string& adUnit, AdLoadCallback done);
    void refreshBanner(AdRecord& ad);
    template <class F>
    void postListener(AdId ad, F&& pick);

    std::map<std::uint32_t, AdRecord> ads_;  // ordered: creation order
    AdEventQueue queue_;
    std::vector<std::string> calls_;
};

}  // namespace vh
