/*
 * Owns the game's banner, interstitial, rewarded and app-open adverts through one shared
 * controller that outlives scene changes. Awake claims the shared slot, Start initialises the
 * advert service, and its completion requests the adverts on the main thread. Each request
 * replaces the handle in its slot, listen() attaches the events, and closing an advert triggers
 * the next request. Interstitial slot 1 can also hold a continuation, which has to be run or
 * passed on whenever its advert goes away. Rewards are paid through flags in the preferences.
 */
#include "game/monetisation/MediationManager.h"

#include "engine/ads/AdSettings.h"
#include "engine/ads/AdSystem.h"
#include "engine/clock/ClockSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/Preferences.h"
#include "game/common/ProgressKeys.h"
#include "game/common/RunState.h"

namespace vh {

namespace {

Ref<MediationManager>& instanceSlot() { return runState.mediationManager; }

// Advert events may outlive the controller: each handler checks it is still there.
template <class... A, class F>
std::function<void(A...)> withSelf(MediationManager* me, F f) {
    // The handler holds a Ref instead of the raw pointer and resolves it at each call, so an event
    // that arrives late does nothing.
    return [self = Ref<MediationManager>(me), f](A... args) {
        if (MediationManager* m = self.get()) f(*m, args...);
    };
}

// The paid-event line; only slot 1's format closes its bracket.
std::string paidLine(const std::string& what, const AdValue& v, bool closeBracket) {
    return what + " (currency: " + v.currencyCode + ", value: " + std::to_string(v.value) +
           (closeBracket ? ")" : "");
}

constexpr float kAppOpenReenableDelay = 3.0f;  // game seconds after a full-screen advert closes

// Writes the line of a full-screen load result; true when it brought an advert.
bool announceLoad(const AdLoadResult& result, const std::string& name) {
    // The error is tested first. A result with neither an error nor an advert still counts as a
    // failure, so callers may use result.ad whenever this returns true.
    if (result.error) {
        Log::write(name + " ad failed to load with error: " + result.error->message);
        return false;
    }
    if (!result.ad) {
        Log::write(name + " ad failed to load.");
        return false;
    }
    Log::write(name + " ad loaded.");
    return true;
}

}  // namespace

// One slot's adverts: the name their lines carry and the slot's own work after
// an event. The native banner writes a few lines under other names.
struct MediationManager::AdSlot {
    // Banners hear of their load; full-screen adverts of failing to show.
    enum Kind { Banner, FullScreen };

    AdSlot(Kind k, std::string n, std::function<void(MediationManager&)> onClosed)
        : kind(k), name(std::move(n)), closed(std::move(onClosed)) {}

    Kind kind;
    std::string name;
    // Run after the closing line is written, usually to request the next advert of the same slot.
    std::function<void(MediationManager&)> closed;
    std::function<void(MediationManager&, const AdError&)> failedToShow;  // full-screen only
    // Names for the click, close and paid lines; empty: name.
    std::string clickedAs, closedAs, paidAs;
    bool paidClosesBracket = false;
};

// An event with work writes its line only while the controller is there (both
// run in one handler); an event without work always writes it. A full-screen
// advert holds off the app-open advert from its opening until a while after it
// closes.
void MediationManager::listen(AdId ad, const AdSlot& slot) {
    // The handlers capture copies of these strings and of the slot's functions, because callers
    // pass an AdSlot that is gone once the call returns.
    const std::string name = slot.name;
    const std::string clicked = slot.clickedAs.empty() ? name : slot.clickedAs;
    const std::string closed = slot.closedAs.empty() ? name : slot.closedAs;
    const std::string paid =
        (slot.paidAs.empty() ? name : slot.paidAs) + " ad received a paid event.";
    const bool closeBracket = slot.paidClosesBracket;
    AdListener l;
    if (slot.kind == AdSlot::Banner) {
        l.onLoaded = [name] { Log::write(name + " ad loaded."); };
        l.onFailedToLoad = [name](const AdError& e) {
            Log::write(name + " ad failed to load with error: " + e.message);
        };
        l.onOpened = [name] { Log::write(name + " ad opening."); };
        l.onClosed = withSelf<>(this, [closed, work = slot.closed](MediationManager& m) {
            Log::write(closed + " ad closed.");
            if (work) work(m);
        });
    } else {
        l.onOpened = withSelf<>(this, [name](MediationManager& m) {
            Log::write(name + " ad opening.");
            // True holds the app-open advert back: OnAppStateChanged shows it only while this flag
            // is false.
            m.showAppOpenAd = true;
        });
        l.onClosed = withSelf<>(this, [closed, work = slot.closed](MediationManager& m) {
            Log::write(closed + " ad closed.");
            // The flag stays true for the delay, so a return to the foreground one second after
            // the advert closed shows no app-open advert, while one after four seconds may.
            m.Invoke(
                kAppOpenReenableDelay, [&m] { m.enableAppOpenState(); }, "enableAppOpenState");
            if (work) work(m);
        });
        // Interstitial slot 1 sets this, because a caller may be waiting on its advert; the other
        // full-screen slots only log the failure.
        if (slot.failedToShow)
            l.onFailedToShow = withSelf<const AdError&>(
                this, [name, work = slot.failedToShow](MediationManager& m, const AdError& e) {
                    Log::write(name + " ad failed to show with error: " + e.message);
                    work(m, e);
                });
        else
            l.onFailedToShow = [name](const AdError& e) {
                Log::write(name + " ad failed to show with error: " + e.message);
            };
    }
    l.onImpression = [name] { Log::write(name + " ad recorded an impression."); };
    l.onClicked = [clicked] { Log::write(clicked + " ad recorded a click."); };
    l.onPaid = [paid, closeBracket](const AdValue& v) {
        Log::write(paidLine(paid, v, closeBracket));
    };
    ads().setListener(ad, std::move(l));
}

MediationManager::MediationManager() {
    const AdSettings& s = AdSettings::standard();
    bannerId1 = s.bannerId1;
    nativeBannerId = s.nativeBannerId;
    interstititalId = s.interstititalId;
    interstitialId2 = s.interstitialId2;
    rewdId = s.rewdId;
}

Ref<MediationManager> MediationManager::Instance() { return instanceSlot(); }

AdService& MediationManager::ads() const {
    return gameObject().engine().system<AdSystem>().service();
}

void MediationManager::describe(Fields& f) {
    f.field("bannerId1", bannerId1);
    f.field("nativeBannerId", nativeBannerId);
    f.field("interstititalId", interstititalId);
    f.field("interstitialId2", interstitialId2);
    f.field("rewdId", rewdId);
    // Run-time: the shared controller, the service's handles (null when empty),
    // whether a continuation is held, and the app-open clock as text.
    f.shownRef("Instance", instanceSlot().get());
    const auto handle = [&f](std::string_view name, AdId ad) {
        f.shown(name, ad ? ShownValue(static_cast<int>(ad.value)) : ShownValue());
    };
    handle("bannerView", bannerView);
    handle("nativeBannerView", nativeBannerView);
    handle("interstitialAd", interstitialAd);
    handle("interstitialAd2", interstitialAd2);
    f.shown("pendingInterstitialCallback", static_cast<bool>(pendingInterstitialCallback));
    handle("rewardedAd", rewardedAd);
    f.shown("callBack", static_cast<bool>(callBack));
    handle("appOpenAd1", appOpenAd1);
    f.shown("appOpenExpireTime", appOpenExpireTime.toString());
    f.shown("APPOPEN_TIMEOUT", APPOPEN_TIMEOUT.toString());
    f.field("issdkinitialize", issdkinitialize);
    f.field("showAppOpenAd", showAppOpenAd);
}

void MediationManager::Awake() {
    Engine& engine = gameObject().engine();
    engine.DontDestroyOnLoad(gameObject());
    // The first controller to wake keeps the slot; any later one removes itself.
    if (MediationManager* first = instanceSlot().get()) {
        // A duplicate sharing the first one's object must not take that object with it.
        if (&first->gameObject() == &gameObject())
            engine.Destroy(*this);
        else
            engine.Destroy(gameObject());
        // Leaves before the listener is added, so a duplicate never hears app state changes.
        return;
    }
    instanceSlot() = Ref<MediationManager>(this);
    appStateToken_ = engine.system<AdSystem>().addAppStateListener(withSelf<bool>(
        this, [](MediationManager& m, bool foreground) { m.OnAppStateChanged(foreground); }));
}

void MediationManager::Start() {
    if (Instance().get() != this) return;  // a duplicate on its way out
    AdsInitilize();
}

void MediationManager::OnDestroy() {
    // A duplicate being destroyed owns no adverts and no listener, so there is nothing to undo.
    if (instanceSlot().get() != this) return;
    Engine& engine = gameObject().engine();
    // The advert system may already be gone when the engine shuts down, so it is looked up without
    // being demanded.
    if (AdSystem* system = engine.findSystem<AdSystem>()) {
        system->removeAppStateListener(appStateToken_);
        AdService& service = system->service();
        for (AdId* ad : {&bannerView, &nativeBannerView, &interstitialAd, &interstitialAd2,
                         &rewardedAd, &appOpenAd1}) {
            if (*ad) service.destroyAd(*ad);
            *ad = {};
        }
    }
    // Held callbacks are dropped here, not run: their work would start while the controller is
    // being destroyed.
    pendingInterstitialCallback = nullptr;
    callBack = nullptr;
}

void MediationManager::AdsInitilize() {
    ads().initialize(withSelf<>(this, [](MediationManager& m) { m.initializationComplete(); }));
}

// The service's callback only hands the work to the next main-thread frame.
void MediationManager::initializationComplete() {
    ads().runOnMainThread(withSelf<>(this, [](MediationManager& m) {
        // AdsInitilize can be called again by name, so completion may arrive more than once; only
        // the first may request adverts.
        if (m.issdkinitialize) return;
        m.issdkinitialize = true;
        Log::write("Initialization complete.");
        m.RequestBannerAd();
        m.RequestNAtiveBannerAd();
        m.RequestAndLoadRewardedAd();
        m.RequestAndLoadInterstitialAd();
        m.RequestAndLoadInterstitialAd2();
        // Comes after RequestBannerAd because that call leaves its new banner hidden; here the
        // handle exists and the banner can be shown.
        m.ShowBannerAd();
    }));
}

// ---- Banners ----

void MediationManager::RequestBannerAd() {
    Log::write("Requesting Banner ad.");
    AdService& service = ads();
    // The old banner is destroyed before its handle is overwritten, otherwise nothing could reach
    // it any more.
    if (bannerView) {
        service.destroyAd(bannerView);
        bannerView = {};
    }
    bannerView = service.createBanner(bannerId1, AdSize::Banner, AdPosition::top());
    // The work on closing is this same method, so a closed banner is replaced by a new hidden one.
    listen(bannerView, {AdSlot::Banner, "Banner", &MediationManager::RequestBannerAd});
    service.loadBanner(bannerView);
    service.hideBanner(bannerView);  // visible only through ShowBannerAd
}

void MediationManager::ShowBannerAd() {
    if (bannerView)
        ads().showBanner(bannerView);
    else
        RequestBannerAd();
}

void MediationManager::HideBannerAd() {
    if (!bannerView) return;
    ads().hideBanner(bannerView);
    // The hidden banner is swapped for a new one at once, so the next ShowBannerAd shows a
    // different advert.
    RequestBannerAd();
}

void MediationManager::RequestNAtiveBannerAd() {
    Log::write("Requesting Banner ad.");
    AdService& service = ads();
    if (nativeBannerView) {
        service.destroyAd(nativeBannerView);
        nativeBannerView = {};
    }
    nativeBannerView =
        service.createBanner(nativeBannerId, AdSize::MediumRectangle, AdPosition::at(0, 70));
    // Load, opening and impression lines keep this name; the names set below replace it for
    // clicks, closing and payments.
    AdSlot slot(AdSlot::Banner, "Native Banner", &MediationManager::RequestNAtiveBannerAd);
    slot.clickedAs = slot.closedAs = "NAtive Banner";
    slot.paidAs = "Banner";
    listen(nativeBannerView, slot);
    service.loadBanner(nativeBannerView);
    service.hideBanner(nativeBannerView);
}

void MediationManager::ShowNAtiveBannerAd() {
    Log::write("Native");
    // With no handle nothing is requested, unlike ShowBannerAd.
    if (nativeBannerView) ads().showBanner(nativeBannerView);
}

void MediationManager::HideNAtiveBannerAd() {
    Log::write("Nonative");
    if (!nativeBannerView) return;
    ads().hideBanner(nativeBannerView);
    RequestNAtiveBannerAd();
}

// ---- Interstitial slot 1 ----

void MediationManager::runContinuation(std::function<void()>& continuation) {
    // The slot is emptied before the call, because the continuation may show another advert and
    // store a new continuation there; clearing afterwards would wipe that one. A moved-from
    // std::function has no guaranteed state, hence the explicit nullptr.
    std::function<void()> run = std::move(continuation);
    continuation = nullptr;
    if (run) guarded(this, "interstitial continuation", run);
}

// Empties slot 1 and returns the continuation that was waiting on it. The caller must run the
// result, last of all, once the slot is in order again. An empty slot returns nothing, since a
// continuation is stored only together with an advert.
std::function<void()> MediationManager::releaseInterstitial() {
    if (!interstitialAd) return nullptr;
    ads().destroyAd(interstitialAd);
    interstitialAd = {};
    // A continuation only waits while slot 1's advert is on screen; that advert
    // will never close now, so its caller goes on here instead.
    std::function<void()> orphan = std::move(pendingInterstitialCallback);
    pendingInterstitialCallback = nullptr;
    return orphan;
}

void MediationManager::RequestAndLoadInterstitialAd() {
    Log::write("Requesting Interstitial ad.");
    std::function<void()> orphan = releaseInterstitial();
    ads().loadInterstitial(interstititalId, loadCallback(&MediationManager::onInterstitialLoaded));
    // Runs after the new load is requested, so whatever the caller does next finds the old advert
    // gone and its replacement on the way.
    runContinuation(orphan);
}

// A load result for a controller that is gone still owns its advert: drop it.
AdLoadCallback MediationManager::loadCallback(
    void (MediationManager::*handler)(const AdLoadResult&)) {
    // One wrapper serves all the load handlers: a live controller gets the result, otherwise the
    // advert is destroyed through the current engine, if there still is one.
    return [self = Ref<MediationManager>(this), handler](const AdLoadResult& result) {
        if (MediationManager* m = self.get()) return (m->*handler)(result);
        if (!result.ad) return;
        if (Engine* engine = Engine::currentOrNull())
            if (AdSystem* system = engine->findSystem<AdSystem>())
                system->service().destroyAd(result.ad);
    };
}

void MediationManager::onInterstitialLoaded(const AdLoadResult& result) {
    // A failed load leaves the slot as it was and asks for nothing more; the next attempt comes
    // from a later call.
    if (!announceLoad(result, "Interstitial")) return;
    // Two requests can overlap, for example a reload while an earlier load is still running. The
    // advert that arrived first is destroyed here before the second takes its place.
    std::function<void()> orphan = releaseInterstitial();
    interstitialAd = result.ad;
    // Copied into the handlers so that onInterstitialFinished can tell which advert an event
    // belongs to.
    const AdId ad = result.ad;
    AdSlot slot(AdSlot::FullScreen, "Interstitial",
                [ad](MediationManager& m) { m.onInterstitialFinished(ad); });
    // Failing to show ends the same way as closing, so the waiting caller still goes on.
    slot.failedToShow = [ad](MediationManager& m, const AdError&) { m.onInterstitialFinished(ad); };
    slot.paidClosesBracket = true;
    listen(ad, slot);
    runContinuation(orphan);
}

void MediationManager::onInterstitialFinished(AdId ad) {
    // Taken out before the reload, whose releaseInterstitial could otherwise pick it up as well;
    // this way it runs once, at the end.
    std::function<void()> taken = std::move(pendingInterstitialCallback);
    pendingInterstitialCallback = nullptr;
    // When the slot no longer holds this advert, releaseInterstitial has already destroyed it, so
    // the test prevents a second destroy.
    if (interstitialAd == ad) {
        ads().destroyAd(ad);
        interstitialAd = {};
    }
    RequestAndLoadInterstitialAd();
    runContinuation(taken);
}

// Stores no continuation, so closing this advert only loads the next one. When nothing is ready it
// just logs and makes no request.
void MediationManager::ShowInterstitialAd() {
    if (interstitialAd && ads().canShowAd(interstitialAd))
        ads().showAd(interstitialAd);
    else
        Log::write("Interstitial ad is not ready yet.");
}

void MediationManager::ShowInterstitialAdThen(std::function<void()> onFinished) {
    if (interstitialAd && ads().canShowAd(interstitialAd)) {
        // Stored before the advert is shown, so that a close or failure event finds it however
        // early it comes.
        pendingInterstitialCallback = std::move(onFinished);
        ads().showAd(interstitialAd);
        return;
    }
    Log::write("Interstitial ad is not ready yet. Continue without ad.");
    // Without an advert the caller continues at once, within this call, and only then is a new
    // advert requested.
    runContinuation(onFinished);
    RequestAndLoadInterstitialAd();
}

void MediationManager::DestroyInterstitialAd() {
    // Empties the slot first, so the request below finds nothing to release and the orphan is run
    // only here.
    std::function<void()> orphan = releaseInterstitial();
    RequestAndLoadInterstitialAd();
    runContinuation(orphan);
}

// ---- Interstitial slot 2 (no continuation) ----

void MediationManager::RequestAndLoadInterstitialAd2() {
    Log::write("Requesting Interstitial ad.");
    // No caller waits on this slot, so the old advert can simply be destroyed, with nothing to
    // hand on.
    if (interstitialAd2) {
        ads().destroyAd(interstitialAd2);
        interstitialAd2 = {};
    }
    ads().loadInterstitial(interstitialId2, loadCallback(&MediationManager::onInterstitial2Loaded));
}

void MediationManager::onInterstitial2Loaded(const AdLoadResult& result) {
    if (!announceLoad(result, "Interstitial")) return;
    // As in slot 1, an overlapping load may have filled the slot already; that advert is destroyed
    // before its handle is lost.
    if (interstitialAd2) ads().destroyAd(interstitialAd2);
    interstitialAd2 = result.ad;
    listen(result.ad,
           {AdSlot::FullScreen, "Interstitial", &MediationManager::RequestAndLoadInterstitialAd2});
}

void MediationManager::ShowInterstitialAd2() {
    if (interstitialAd2 && ads().canShowAd(interstitialAd2)) {
        ads().showAd(interstitialAd2);
        return;
    }
    Log::write("Interstitial ad is not ready yet.");
    // Also discards an advert that is held but cannot be shown, and loads another in its place.
    RequestAndLoadInterstitialAd2();
}

void MediationManager::DestroyInterstitialAd2() {
    if (interstitialAd2) {
        ads().destroyAd(interstitialAd2);
        interstitialAd2 = {};
    }
    RequestAndLoadInterstitialAd2();
}

// ---- Rewarded ----

void MediationManager::RequestAndLoadRewardedAd() {
    if (rewardedAd) {
        ads().destroyAd(rewardedAd);
        rewardedAd = {};
    }
    Log::write("Requesting Rewarded ad.");
    ads().loadRewarded(rewdId, loadCallback(&MediationManager::onRewardedLoaded));
}

void MediationManager::onRewardedLoaded(const AdLoadResult& result) {
    if (!announceLoad(result, "Rewarded")) return;
    if (rewardedAd) ads().destroyAd(rewardedAd);
    rewardedAd = result.ad;
    // Closing loads the next rewarded advert whether or not the reward was earned.
    listen(result.ad,
           {AdSlot::FullScreen, "Rewarded", &MediationManager::RequestAndLoadRewardedAd});
}

void MediationManager::ShowRewardedAd(std::function<void()> callback) {
    callBack = std::move(callback);
    if (rewardedAd && ads().canShowAd(rewardedAd)) {
        // The payout hangs on the reward event, not on closing: a player who closes the advert
        // before earning the reward gets nothing.
        ads().showRewardedAd(
            rewardedAd, withSelf<const AdReward&>(this, [](MediationManager& m, const AdReward&) {
                m.userEarnRewd();
                Log::write("Rewarded Ad Shown");
            }));
        return;
    }
    Log::write("Rewarded ad is not ready yet.");
    RequestAndLoadRewardedAd();
}

// The first pending request flag is paid; the others wait for the next reward.
void MediationManager::userEarnRewd() {
    // If Watchvideo and Doublecoin are both 1 and the total is 50, the first reward makes it 150
    // and clears Watchvideo; the second makes it 350 and clears Doublecoin. Clearing the flag is
    // what stops a request from being paid twice.
    if (Prefs::GetInt(keys::Watchvideo) == 1) {
        Log::write("Shop_WatchVideo");
        Prefs::SetInt(keys::TotalScore, Prefs::GetInt(keys::TotalScore) + 100);
        Prefs::SetInt(keys::Watchvideo, 0);
    } else if (Prefs::GetInt(keys::Doublecoin) == 1) {
        Log::write("Doublecoins");
        Prefs::SetInt(keys::TotalScore, Prefs::GetInt(keys::TotalScore) + 200);
        Prefs::SetInt(keys::Doublecoin, 0);
    } else if (Prefs::GetInt(keys::Skipit) == 1) {
        // This branch and the two after it add no coins; clearing the flag is their only stored
        // change.
        Log::write("LevelUnlocked");
        Prefs::SetInt(keys::Skipit, 0);
    } else if (Prefs::GetInt(keys::Skiplvlgameplay) == 1) {
        Log::write("NextLevelUnlocked");
        Prefs::SetInt(keys::Skiplvlgameplay, 0);
    } else if (Prefs::GetInt(keys::FreeModeReward) == 1) {
        Log::write("MissionStart");
        Prefs::SetInt(keys::FreeModeReward, 0);
    }
}

// ---- App-open ----

bool MediationManager::IsAppOpenAdAvailable() const {
    // All three must hold: a handle, the service's consent and a time strictly before the expiry.
    // The handle is tested first, so the service is not asked about an empty one.
    return appOpenAd1 && ads().canShowAd(appOpenAd1) && Clock::now() < appOpenExpireTime;
}

void MediationManager::enableAppOpenState() { showAppOpenAd = false; }

void MediationManager::ShowAppOpenAd() {
    if (!IsAppOpenAdAvailable()) return;
    ads().showAd(appOpenAd1);
    // Both calls also replace their banners with new hidden ones, so the top banner stays away
    // until something calls ShowBannerAd, as DestroyAppOpenAd does.
    HideBannerAd();
    HideNAtiveBannerAd();
}

void MediationManager::DestroyAppOpenAd() {
    if (appOpenAd1) {
        ads().destroyAd(appOpenAd1);
        appOpenAd1 = {};
    }
    ShowBannerAd();
}

void MediationManager::OnAppStateChanged(bool foreground) {
    // Going to the background does nothing. On return the flag is tested first, so no app-open
    // advert follows directly on another full-screen one.
    if (foreground && !showAppOpenAd) ShowAppOpenAd();
}

void MediationManager::PrintStatus(const std::string& text) { Log::write(text); }

// These methods can be called by name. ShowInterstitialAdThen and ShowRewardedAd are not among
// them; both take a std::function and are called from code.
VH_REGISTER_COMPONENT(MediationManager) {
    c.method("AdsInitilize", &MediationManager::AdsInitilize);
    c.method("RequestBannerAd", &MediationManager::RequestBannerAd);
    c.method("ShowBannerAd", &MediationManager::ShowBannerAd);
    c.method("HideBannerAd", &MediationManager::HideBannerAd);
    c.method("RequestNAtiveBannerAd", &MediationManager::RequestNAtiveBannerAd);
    c.method("ShowNAtiveBannerAd", &MediationManager::ShowNAtiveBannerAd);
    c.method("HideNAtiveBannerAd", &MediationManager::HideNAtiveBannerAd);
    c.method("RequestAndLoadInterstitialAd", &MediationManager::RequestAndLoadInterstitialAd);
    c.method("ShowInterstitialAd", &MediationManager::ShowInterstitialAd);
    c.method("DestroyInterstitialAd", &MediationManager::DestroyInterstitialAd);
    c.method("RequestAndLoadInterstitialAd2", &MediationManager::RequestAndLoadInterstitialAd2);
    c.method("ShowInterstitialAd2", &MediationManager::ShowInterstitialAd2);
    c.method("DestroyInterstitialAd2", &MediationManager::DestroyInterstitialAd2);
    c.method("RequestAndLoadRewardedAd", &MediationManager::RequestAndLoadRewardedAd);
    c.method("userEarnRewd", &MediationManager::userEarnRewd);
    c.method("enableAppOpenState", &MediationManager::enableAppOpenState);
    c.method("ShowAppOpenAd", &MediationManager::ShowAppOpenAd);
    c.method("DestroyAppOpenAd", &MediationManager::DestroyAppOpenAd);
    c.method("OnAppStateChanged", &MediationManager::OnAppStateChanged);
    c.method("PrintStatus", &MediationManager::PrintStatus);
}

}  // namespace vh
