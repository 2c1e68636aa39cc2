#pragma once
// The offline advertising network: house adverts of the game itself. A load ends
// after the settings' delay (unscaled time, so it runs while the game is paused)
// and finds an advert with the settings' fill rate, drawn from vh::Random so a
// seeded run repeats. A shown interstitial or rewarded advert is a full-screen
// overlay with a countdown; when it ends the close button appears and a rewarded
// advert grants its reward. The window client draws overlay() and
// visibleBanners() and calls closeOverlay() from the close button.
#include <optional>
#include <vector>

#include "engine/ads/AdNetworkBase.h"
#include "engine/ads/AdSettings.h"

namespace vh {

struct AdOverlay {
    AdId ad;
    AdKind kind = AdKind::Interstitial;
    std::string title;
    double remainingSeconds = 0;  // countdown (unscaled s); the close button shows at 0
    bool closable = false;
    bool rewardGranted = false;
};

class LocalAdNetwork : public AdNetworkBase {
public:
    explicit LocalAdNetwork(AdSettings settings = AdSettings::standard());

    const AdSettings& settings() const { return settings_; }
    void advance(double unscaledSeconds) override;

    const std::optional<AdOverlay>& overlay() const { return overlay_; }
    // The close button: false (nothing happens) while the countdown runs.
    bool closeOverlay();

protected:
    void loadStarted(AdRecord& ad) override;
    void showStarted(AdRecord& ad) override;
    void bannerAppeared(AdRecord& ad) override;
    void adDestroyed(const AdRecord& ad) override;

private:
    struct PendingLoad {
        AdId ad;
        double remaining;  // unscaled seconds
        bool fresh;        // requested during this frame: the frame's time is not its own
    };
    void postEarnings(AdId ad);

    AdSettings settings_;
    std::vector<PendingLoad> pending_;
    std::optional<AdOverlay> overlay_;
    bool overlayFresh_ = false;
};

}  // namespace vh
