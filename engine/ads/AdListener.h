#pragma once
// The events of one advert. Each arrives on the main thread at a frame boundary,
// never inside the service call that caused it. Unset members are not called.
#include <functional>

#include "engine/ads/AdTypes.h"

namespace vh {

struct AdListener {
    std::function<void()> onLoaded;                      // banners (full-screen: the load callback)
    std::function<void(const AdError&)> onFailedToLoad;  // banners
    std::function<void()> onImpression;
    std::function<void()> onClicked;
    std::function<void()> onOpened;                      // full-screen content opened
    std::function<void()> onClosed;                      // full-screen content closed
    std::function<void(const AdError&)> onFailedToShow;  // full-screen content failed
    std::function<void(const AdValue&)> onPaid;
};

}  // namespace vh
