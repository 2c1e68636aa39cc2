/*
 * Gives the advert enums and positions short text forms, which AdNetworkBase puts into its call
 * log.
 */
#include "engine/ads/AdTypes.h"

namespace vh {

const char* toString(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "Banner";
        case AdKind::Interstitial:
            return "Interstitial";
        case AdKind::Rewarded:
            return "Rewarded";
        case AdKind::AppOpen:
            return "AppOpen";
    }
    return "?";
}

const char* toString(AdSize size) { return size == AdSize::Banner ? "Banner" : "MediumRectangle"; }

// A point with x 10 and y 20 gives "(10,20)"; for Top both numbers are ignored.
std::string toString(const AdPosition& p) {
    if (p.anchor == AdPosition::Anchor::Top) return "top";
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

}  // namespace vh
