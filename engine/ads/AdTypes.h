#pragma once
// The plain data the advertising service and its users exchange.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vh {

// An advert of the service. Zero is no advert. Ids are never reused (not even
// across services), so an id kept after its advert was destroyed reads as unknown.
struct AdId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const AdId&) const = default;
};

enum class AdKind { Banner, Interstitial, Rewarded, AppOpen };
const char* toString(AdKind kind);

// Banner sizes in the service's screen units: 320x50 and 300x250.
enum class AdSize { Banner, MediumRectangle };
const char* toString(AdSize size);

// Where a banner sits: centred at the top of the screen, or with its top-left
// corner at a point (service screen units, origin top-left).
struct AdPosition {
    enum class Anchor { Top, Point };
    Anchor anchor = Anchor::Top;
    int x = 0;
    int y = 0;
    static AdPosition top() { return {}; }
    static AdPosition at(int x, int y) { return {Anchor::Point, x, y}; }
    bool operator==(const AdPosition&) const = default;
};
std::string toString(const AdPosition& position);

struct AdError {
    std::string message;
};

// What an impression earned.
struct AdValue {
    std::string currencyCode;  // ISO 4217, e.g. "USD"
    std::int64_t value = 0;    // micros of the currency
};

struct AdReward {
    std::string type;  // "coins"
    double amount = 0;
};

// A finished full-screen load: the advert, or an error, or neither (no fill).
struct AdLoadResult {
    AdId ad;
    std::optional<AdError> error;
};
using AdLoadCallback = std::function<void(const AdLoadResult&)>;
using AdRewardCallback = std::function<void(const AdReward&)>;

// A banner on screen, for the window client to draw.
struct VisibleBanner {
    AdId ad;
    std::string adUnit;
    AdSize size = AdSize::Banner;
    AdPosition position;
};

}  // namespace vh
