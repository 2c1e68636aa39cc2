#pragma once
// The advertising service the game's ad controller talks to. Implementations:
// LocalAdNetwork (offline house adverts) and ScriptedAdNetwork (tests, scenarios).
//
// Threading and timing: everything runs on the main thread. A service queues what
// happens (load results, advert events, the initialisation callback) and the
// AdSystem delivers the queue once a frame, at the frame's end; an event never
// arrives inside the call that caused it. Events of an advert destroyed before
// delivery are dropped.
//
// Adverts are handed out as AdIds; their owner destroys them (destroyAd) before
// replacing them. Calls with an unknown id do nothing.
#include <functional>
#include <string>

#include "engine/ads/AdListener.h"
#include "engine/ads/AdTypes.h"

namespace vh {

class AdService {
public:
    virtual ~AdService() = default;

    // onComplete arrives at a later frame boundary.
    virtual void initialize(std::function<void()> onComplete) = 0;
    // Runs `work` on the main thread at the next frame boundary.
    virtual void runOnMainThread(std::function<void()> work) = 0;

    // Banners: created hidden; loadBanner reports through the listener.
    virtual AdId createBanner(const std::string& adUnit, AdSize size, AdPosition position) = 0;
    virtual void loadBanner(AdId banner) = 0;
    virtual void showBanner(AdId banner) = 0;  // a banner still loading appears once loaded
    virtual void hideBanner(AdId banner) = 0;

    // Full-screen adverts: the result arrives through `done`.
    virtual void loadInterstitial(const std::string& adUnit, AdLoadCallback done) = 0;
    virtual void loadRewarded(const std::string& adUnit, AdLoadCallback done) = 0;
    virtual void loadAppOpen(const std::string& adUnit, AdLoadCallback done) = 0;
    // A loaded full-screen advert that has not been shown yet (each shows once).
    virtual bool canShowAd(AdId ad) const = 0;
    virtual void showAd(AdId ad) = 0;  // interstitial or app-open
    // `onReward` runs when the viewer has earned the reward.
    virtual void showRewardedAd(AdId ad, AdRewardCallback onReward) = 0;

    virtual void setListener(AdId ad, AdListener listener) = 0;
    virtual void destroyAd(AdId ad) = 0;  // any kind; a shown advert leaves the screen

    // Frame boundary, called by the AdSystem: the network's clock moves on by
    // unscaled seconds (adverts run while the game is paused), then the queue is
    // delivered.
    virtual void advance(double unscaledSeconds) = 0;
    virtual void deliverEvents() = 0;
};

}  // namespace vh
