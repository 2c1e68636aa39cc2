/*
 * Keeps the table of adverts and walks each one through its states, leaving the timing to the
 * derived network. A load or show call changes the record at once and then calls loadStarted or
 * showStarted; the network answers with finishLoad and the post functions. Those change state
 * immediately but only queue the handler, which runs from deliverEvents. Full-screen adverts go
 * Loading, Loaded, Showing, Used; banners go Created, Loading, then Loaded or Failed, and may be
 * loaded again.
 */
#include "engine/ads/AdNetworkBase.h"

namespace vh {

namespace {
// Counts from 1, because 0 means no advert. The counter is shared by every network in the process
// and is not synchronised, so adverts must be created on one thread.
std::uint32_t nextAdId() {
    static std::uint32_t next = 0;
    return ++next;
}
bool isFullScreen(AdKind kind) { return kind != AdKind::Banner; }
std::string idText(AdId ad) { return "#" + std::to_string(ad.value); }
}  // namespace

void AdNetworkBase::note(std::string call) {
    if (recordCalls_) calls_.push_back(std::move(call));
}

AdNetworkBase::AdRecord* AdNetworkBase::find(AdId ad) {
    auto it = ads_.find(ad.value);
    return it == ads_.end() ? nullptr : &it->second;
}

const AdNetworkBase::AdRecord* AdNetworkBase::find(AdId ad) const {
    auto it = ads_.find(ad.value);
    return it == ads_.end() ? nullptr : &it->second;
}

// The record is looked up at delivery: a destroyed advert hears nothing. Handlers
// are copied before the call, since a handler may destroy its own advert.
template <class F>
void AdNetworkBase::postListener(AdId ad, F&& pick) {
    post([this, ad, pick = std::forward<F>(pick)] {
        if (AdRecord* r = find(ad)) pick(*r);
    });
}

void AdNetworkBase::initialize(std::function<void()> onComplete) {
    note("initialize");
    post(std::move(onComplete));
}

void AdNetworkBase::runOnMainThread(std::function<void()> work) { post(std::move(work)); }

AdId AdNetworkBase::createBanner(const std::string& adUnit, AdSize size, AdPosition position) {
    AdRecord r;
    r.id = AdId{nextAdId()};
    r.kind = AdKind::Banner;
    r.adUnit = adUnit;
    r.size = size;
    r.position = position;
    note("createBanner " + adUnit + " " + toString(size) + " " + toString(position) + " -> " +
         idText(r.id));
    AdId id = r.id;
    ads_.emplace(id.value, std::move(r));
    return id;
}

// Also reloads a banner, whatever state it is in: it leaves visibleBanners until the load ends,
// keeps its shown flag and may send one more impression. That flag is reset before loadStarted, so
// a network may end the load inside the hook.
void AdNetworkBase::loadBanner(AdId banner) {
    note("loadBanner " + idText(banner));
    AdRecord* r = find(banner);
    if (!r || r->kind != AdKind::Banner) return;
    r->state = AdState::Loading;
    r->impressionSent = false;
    loadStarted(*r);
}

void AdNetworkBase::showBanner(AdId banner) {
    note("showBanner " + idText(banner));
    AdRecord* r = find(banner);
    if (!r || r->kind != AdKind::Banner) return;
    r->shown = true;
    refreshBanner(*r);
}

void AdNetworkBase::hideBanner(AdId banner) {
    note("hideBanner " + idText(banner));
    if (AdRecord* r = find(banner); r && r->kind == AdKind::Banner) r->shown = false;
}

// Called from both sides, by showBanner and by finishLoad, so the impression goes out whichever
// comes last. Show before the load ends: the first call stops at state Loading, the second passes.
// Hiding and showing again sends nothing more, as impressionSent stays set until the next
// loadBanner.
void AdNetworkBase::refreshBanner(AdRecord& r) {
    if (r.kind != AdKind::Banner || r.state != AdState::Loaded || !r.shown || r.impressionSent)
        return;
    r.impressionSent = true;
    bannerAppeared(r);
}

void AdNetworkBase::loadFullScreen(AdKind kind, const std::string& adUnit, AdLoadCallback done) {
    AdRecord r;
    r.id = AdId{nextAdId()};
    r.kind = kind;
    r.adUnit = adUnit;
    r.state = AdState::Loading;
    r.loadDone = std::move(done);
    note(std::string("load") + toString(kind) + " " + adUnit);
    auto [it, inserted] = ads_.emplace(r.id.value, std::move(r));
    (void)inserted;
    // The local record has been moved from, so the hook gets the one in the map; std::map keeps
    // its address valid while other adverts come and go.
    loadStarted(it->second);
}

void AdNetworkBase::loadInterstitial(const std::string& adUnit, AdLoadCallback done) {
    loadFullScreen(AdKind::Interstitial, adUnit, std::move(done));
}

void AdNetworkBase::loadRewarded(const std::string& adUnit, AdLoadCallback done) {
    loadFullScreen(AdKind::Rewarded, adUnit, std::move(done));
}

void AdNetworkBase::loadAppOpen(const std::string& adUnit, AdLoadCallback done) {
    loadFullScreen(AdKind::AppOpen, adUnit, std::move(done));
}

bool AdNetworkBase::canShowAd(AdId ad) const {
    const AdRecord* r = find(ad);
    return r && isFullScreen(r->kind) && r->state == AdState::Loaded;
}

void AdNetworkBase::showAd(AdId ad) { showRewardedAd(ad, {}); }

void AdNetworkBase::showRewardedAd(AdId ad, AdRewardCallback onReward) {
    note("show " + idText(ad));
    AdRecord* r = find(ad);
    if (!r || !isFullScreen(r->kind)) return;
    if (r->state != AdState::Loaded) {
        // An advert still loading keeps its state here, so it can be shown once its load ends.
        postFailedToShow(ad, r->state == AdState::Loading ? "The advert is still loading."
                                                          : "The advert was already shown.");
        return;
    }
    // State and reward callback are set before the hook, which may post a failure at once:
    // postFailedToShow moves an advert to Used only from Showing.
    r->state = AdState::Showing;
    r->onReward = std::move(onReward);
    showStarted(*r);
}

void AdNetworkBase::setListener(AdId ad, AdListener listener) {
    if (AdRecord* r = find(ad)) r->listener = std::move(listener);
}

void AdNetworkBase::destroyAd(AdId ad) {
    auto it = ads_.find(ad.value);
    if (it == ads_.end()) return;
    note("destroy " + idText(ad));
    // The hook comes before the erase because it is handed the record itself.
    adDestroyed(it->second);
    ads_.erase(it);
}

// Only a record in state Loading is accepted, so a second result for a finished load does nothing.
// A banner keeps its record on failure, ready for another loadBanner; a full-screen record stays
// only on Ready.
void AdNetworkBase::finishLoad(AdId ad, LoadOutcome outcome, const std::string& errorMessage) {
    AdRecord* r = find(ad);
    if (!r || r->state != AdState::Loading) return;
    if (r->kind == AdKind::Banner) {
        if (outcome == LoadOutcome::Ready) {
            r->state = AdState::Loaded;
            postListener(ad, [](AdRecord& rec) {
                if (auto fn = rec.listener.onLoaded) fn();
            });
            // Comes after onLoaded is queued, so that the listener hears of the load before its
            // impression.
            refreshBanner(*r);
            return;
        }
        r->state = AdState::Failed;
        AdError error{outcome == LoadOutcome::NoFill ? std::string("No fill.") : errorMessage};
        postListener(ad, [error](AdRecord& rec) {
            if (auto fn = rec.listener.onFailedToLoad) fn(error);
        });
        return;
    }
    if (outcome == LoadOutcome::Ready) {
        r->state = AdState::Loaded;
        postListener(ad, [](AdRecord& rec) {
            // Moved out first: the callback runs once, and may destroy the advert whose record
            // held it.
            AdLoadCallback done = std::move(rec.loadDone);
            rec.loadDone = nullptr;
            if (done) done(AdLoadResult{rec.id, std::nullopt});
        });
        return;
    }
    // Nothing to hand out: the record goes and only the callback hears of it.
    AdLoadResult result;
    if (outcome == LoadOutcome::Error) result.error = AdError{errorMessage};
    // Taken out before the erase and posted directly, since postListener would find no record and
    // drop it. With NoFill the result carries id 0 and no error.
    AdLoadCallback done = std::move(r->loadDone);
    ads_.erase(ad.value);
    if (done) post([done = std::move(done), result] { done(result); });
}

void AdNetworkBase::postOpened(AdId ad) {
    postListener(ad, [](AdRecord& r) {
        if (auto fn = r.listener.onOpened) fn();
    });
}

void AdNetworkBase::postImpression(AdId ad) {
    postListener(ad, [](AdRecord& r) {
        if (auto fn = r.listener.onImpression) fn();
    });
}

void AdNetworkBase::postClicked(AdId ad) {
    postListener(ad, [](AdRecord& r) {
        if (auto fn = r.listener.onClicked) fn();
    });
}

void AdNetworkBase::postPaid(AdId ad, AdValue value) {
    postListener(ad, [value = std::move(value)](AdRecord& r) {
        if (auto fn = r.listener.onPaid) fn(value);
    });
}

void AdNetworkBase::postClosed(AdId ad) {
    // Takes effect at once, so stateOf already says Used when onClosed is delivered.
    if (AdRecord* r = find(ad); r && r->state == AdState::Showing) r->state = AdState::Used;
    postListener(ad, [](AdRecord& r) {
        if (auto fn = r.listener.onClosed) fn();
    });
}

void AdNetworkBase::postFailedToShow(AdId ad, const std::string& message) {
    if (AdRecord* r = find(ad); r && r->state == AdState::Showing) r->state = AdState::Used;
    AdError error{message};
    postListener(ad, [error](AdRecord& r) {
        if (auto fn = r.listener.onFailedToShow) fn(error);
    });
}

void AdNetworkBase::postReward(AdId ad, AdReward reward) {
    postListener(ad, [reward = std::move(reward)](AdRecord& r) {
        if (auto fn = r.onReward) fn(reward);
    });
}

std::vector<VisibleBanner> AdNetworkBase::visibleBanners() const {
    std::vector<VisibleBanner> out;
    for (const auto& [id, r] : ads_)
        if (r.kind == AdKind::Banner && r.shown && r.state == AdState::Loaded)
            out.push_back(VisibleBanner{r.id, r.adUnit, r.size, r.position});
    return out;
}

// Unknown ids read as Banner; exists tells them from real banners.
AdKind AdNetworkBase::kindOf(AdId ad) const {
    const AdRecord* r = find(ad);
    return r ? r->kind : AdKind::Banner;
}

AdNetworkBase::AdState AdNetworkBase::stateOf(AdId ad) const {
    const AdRecord* r = find(ad);
    return r ? r->state : AdState::Used;
}

bool AdNetworkBase::bannerShown(AdId ad) const {
    const AdRecord* r = find(ad);
    return r && r->kind == AdKind::Banner && r->shown;
}

std::string AdNetworkBase::adUnitOf(AdId ad) const {
    const AdRecord* r = find(ad);
    return r ? r->adUnit : std::string();
}

int AdNetworkBase::liveCount(AdKind kind) const {
    int n = 0;
    for (const auto& [id, r] : ads_)
        if (r.kind == kind) ++n;
    return n;
}

}  // namespace vh
