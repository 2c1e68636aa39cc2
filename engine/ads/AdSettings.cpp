/*
 * Turns the JSON settings file into an AdSettings, one field at a time over the built-in values.
 * standard loads the default path once, load reads the file whole, and fromJson hands the single
 * values to readString or readNumber, which write to a field only after its value has passed the
 * checks. Malformed JSON is logged, not thrown, and one rejected value does not stop the others
 * from being read.
 */
#include "engine/ads/AdSettings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/ContentDir.h"
#include "engine/core/Log.h"

namespace vh {

namespace {
using nlohmann::json;

void bad(std::string_view source, const std::string& path, const std::string& why) {
    Log::write("Ad settings " + std::string(source) + ": " + path + " " + why +
               "; the built-in value is kept");
}

// An absent key is normal and stays silent; only a value of the wrong type is logged. An empty
// string is accepted.
void readString(const json& obj, const char* key, std::string& out, std::string_view source,
                const std::string& at) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (!it->is_string()) return bad(source, at + "." + key, "is not a string");
    out = it->get<std::string>();
}

void readNumber(const json& obj, const char* key, double& out, double lo, double hi,
                std::string_view source, const std::string& at) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (!it->is_number()) return bad(source, at + "." + key, "is not a number");
    double v = it->get<double>();
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    // Both bounds are allowed: with [0, 1], 1 passes and 1.5 is logged.
    if (!(v >= lo && v <= hi))
        return bad(source, at + "." + key,
                   "is out of range [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
    out = v;
}
}  // namespace

AdSettings AdSettings::fromJson(std::string_view text, std::string_view source) {
    AdSettings s;
    // With exceptions turned off, the parser returns a discarded value for malformed text.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        bad(source, "$", root.is_discarded() ? "is not valid JSON" : "is not a JSON object");
        return s;
    }
    readString(root, "applicationId", s.applicationId, source, "$");
    if (auto it = root.find("adUnits"); it != root.end()) {
        if (!it->is_object()) {
            bad(source, "$.adUnits", "is not an object");
        } else {
            readString(*it, "bannerId1", s.bannerId1, source, "$.adUnits");
            readString(*it, "nativeBannerId", s.nativeBannerId, source, "$.adUnits");
            readString(*it, "interstititalId", s.interstititalId, source, "$.adUnits");
            readString(*it, "interstitialId2", s.interstitialId2, source, "$.adUnits");
            readString(*it, "rewdId", s.rewdId, source, "$.adUnits");
        }
    }
    auto it = root.find("localNetwork");
    if (it == root.end()) return s;
    if (!it->is_object()) {
        bad(source, "$.localNetwork", "is not an object");
        return s;
    }
    const json& net = *it;
    const std::string at = "$.localNetwork";
    readNumber(net, "loadDelaySeconds", s.loadDelaySeconds, 0, 3600, source, at);
    readNumber(net, "fillRate", s.fillRate, 0, 1, source, at);
    readNumber(net, "interstitialCountdownSeconds", s.interstitialCountdownSeconds, 0, 3600, source,
               at);
    readNumber(net, "rewardedCountdownSeconds", s.rewardedCountdownSeconds, 0, 3600, source, at);
    readString(net, "currencyCode", s.currencyCode, source, at);
    // readNumber works on doubles, so the field passes through one. The limit of 1e12 is well
    // below 2^53, so whole micros stay exact; a fraction is cut off, 1500.9 becoming 1500.
    double value = static_cast<double>(s.impressionValueMicros);
    readNumber(net, "impressionValueMicros", value, 0, 1e12, source, at);
    s.impressionValueMicros = static_cast<long long>(value);
    if (auto h = net.find("houseAdverts"); h != net.end()) {
        // All or nothing: titles collect in a local list, so ["A", 3] leaves the built-in titles
        // in place instead of keeping just "A".
        std::vector<std::string> titles;
        bool ok = h->is_array() && !h->empty();
        if (ok)
            for (const json& t : *h) {
                if (!t.is_string()) {
                    ok = false;
                    break;
                }
                titles.push_back(t.get<std::string>());
            }
        if (ok)
            s.houseAdverts = std::move(titles);
        else
            bad(source, at + ".houseAdverts", "is not a non-empty array of strings");
    }
    return s;
}

AdSettings AdSettings::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::write("Ad settings " + file.string() +
                   " cannot be read; the built-in values are used");
        // The ad unit ids stay empty in this case, and LocalAdNetwork ends a load for an empty
        // unit with an error.
        return AdSettings{};
    }
    std::stringstream text;
    text << in.rdbuf();
    return fromJson(text.str(), file.string());
}

std::filesystem::path AdSettings::defaultPath() {
    return ContentDir::get() / "config" / "ads.json";
}

const AdSettings& AdSettings::standard() {
    // Initialised on the first call and kept until the process ends, so later edits of the file
    // are not seen.
    static const AdSettings settings = load(defaultPath());
    return settings;
}

}  // namespace vh
