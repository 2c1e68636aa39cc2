#pragma once
// The game's one advertising controller. Created in the splash scene, it survives
// every scene load and is reached through MediationManager::Instance(). It keeps a
// top banner, a native (medium-rectangle) banner, two interstitial slots and a
// rewarded slot loaded, shows and hides them on request, and pays rewarded
// adverts out from the reward request flags of the preferences store. Its log
// lines are part of its behaviour: screens and tests rely on their exact text.
#include <functional>
#include <string>

#include "engine/ads/AdService.h"
#include "engine/clock/DateTime.h"
#include "engine/clock/TimeSpan.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vh {

class MediationManager : public Component {
    VH_COMPONENT(MediationManager)

public:
    MediationManager();

    // The first controller created; empty before it and once it is gone. Callers
    // that use it untested stop at a missing reference when there is none.
    static Ref<MediationManager> Instance();

    // Settings: the ad units (content/config/ads.json unless the scene sets them).
    std::string bannerId1;
    std::string nativeBannerId;
    std::string interstititalId;
    std::string interstitialId2;
    std::string rewdId;

    // Advert handles of the service, owned here: destroyed before being replaced.
    AdId bannerView;
    AdId nativeBannerView;
    AdId interstitialAd;   // slot 1: ShowInterstitialAd, ShowInterstitialAdThen
    AdId interstitialAd2;  // slot 2: ShowInterstitialAd2 (the pause menu)
    std::function<void()> pendingInterstitialCallback;  // of a running show-then-continue
    AdId rewardedAd;
    std::function<void()> callBack;  // kept by ShowRewardedAd; never run
    AdId appOpenAd1;
    DateTime appOpenExpireTime;  // a held app-open advert is usable before this time
    static inline const TimeSpan APPOPEN_TIMEOUT = TimeSpan(0, 4, 0, 0);
    bool issdkinitialize = false;  // the initialisation-complete work has run
    // True while a full-screen advert is open and for 3 s of game time after it
    // closes; returning to the app then tries no app-open advert.
    bool showAppOpenAd = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void describe(Fields& f) override;

    void AdsInitilize();

    void RequestBannerAd();
    void ShowBannerAd();
    void HideBannerAd();
    void RequestNAtiveBannerAd();
    void ShowNAtiveBannerAd();
    void HideNAtiveBannerAd();

    void RequestAndLoadInterstitialAd();
    void ShowInterstitialAd();
    // Shows slot 1 and runs onFinished once it closes or fails to show; with no
    // advert ready, runs it at once. onFinished runs exactly once either way.
    void ShowInterstitialAdThen(std::function<void()> onFinished);
    void DestroyInterstitialAd();
    void RequestAndLoadInterstitialAd2();
    void ShowInterstitialAd2();
    void DestroyInterstitialAd2();

    void RequestAndLoadRewardedAd();
    void ShowRewardedAd(std::function<void()> callback);
    void userEarnRewd();

    bool IsAppOpenAdAvailable() const;
    void enableAppOpenState();
    void ShowAppOpenAd();
    void DestroyAppOpenAd();
    // The platform's notice that the app left (false) or re-entered the foreground.
    void OnAppStateChanged(bool foreground);

    void PrintStatus(const std::string& text);

private:
    struct AdSlot;

    AdService& ads() const;
    // Sets the listener of one of the slot's adverts: each event writes its line.
    void listen(AdId ad, const AdSlot& slot);
    void initializationComplete();
    void onInterstitialLoaded(const AdLoadResult& result);
    void onInterstitial2Loaded(const AdLoadResult& result);
    void onRewardedLoaded(const AdLoadResult& result);
    void onInterstitialFinished(AdId ad);
    // Empties slot 1, destroying its advert; hands back a continuation that was
    // waiting on that advert, which the caller must run.
    std::function<void()> releaseInterstitial();
    void runContinuation(std::function<void()>& continuation);
    AdLoadCallback loadCallback(void (MediationManager::*handler)(const AdLoadResult&));

    int appStateToken_ = 0;
};

}  // namespace vh
