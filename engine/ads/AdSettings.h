#pragma once
// The advertising settings of the game, read from content/config/ads.json: the
// application identifier, the five ad units and the local network's behaviour.
// A missing file or a bad value is reported in one log line and the built-in
// value below is kept.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vh {

struct AdSettings {
    std::string applicationId;    // the game's identifier with the network
    std::string bannerId1;        // ad unit of the top banner
    std::string nativeBannerId;   // ad unit of the medium-rectangle banner
    std::string interstititalId;  // ad unit of interstitial slot 1
    std::string interstitialId2;  // ad unit of interstitial slot 2
    std::string rewdId;           // ad unit of the rewarded slot

    // Local network (house adverts).
    double loadDelaySeconds = 1.0;            // unscaled seconds from load to result
    double fillRate = 1.0;                    // chance in [0, 1] that a load finds an advert
    double interstitialCountdownSeconds = 5;  // until the close button appears
    double rewardedCountdownSeconds = 15;     // until the reward and the close button
    std::string currencyCode = "USD";         // of paid events
    long long impressionValueMicros = 1000;   // paid per impression
    std::vector<std::string> houseAdverts = {"Vossa House"};  // overlay titles

    // Parses the settings; `source` names the file in log lines.
    static AdSettings fromJson(std::string_view text, std::string_view source);
    static AdSettings load(const std::filesystem::path& file);
    // content/config/ads.json under $VH_CONTENT_DIR, $VH_SOURCE_DIR/content or ./content.
    static std::filesystem::path defaultPath();
    // The settings of the default file, read once per process.
    static const AdSettings& standard();
};

}  // namespace vh
