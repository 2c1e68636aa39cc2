/*
 * Checks a settings document against a table of rules, one for each known value. check picks the
 * rules of the named file, find walks to the value and fault describes what is wrong with it, an
 * empty text meaning nothing. Problems are appended to the caller's list, so one bad value doesn't
 * hide the next, and absent values pass.
 */
#include "engine/scene_data/ConfigCheck.h"

#include <cstdio>
#include <string_view>

#include "engine/scene_data/JsonValues.h"
#include "engine/scene_data/LoadError.h"

namespace vh {
namespace {

using nlohmann::json;

enum class Type { String, Number, Object, StringList };

// lo and hi are read for Number rules alone, and both ends are allowed.
struct Rule {
    std::string_view file;
    std::string_view path;  // dotted, from the document's root
    Type type;
    double lo = 0, hi = 0;  // numbers
};

// Keys are matched letter by letter, and one that isn't found counts as absent and is not
// reported. A section such as adUnits has an Object rule of its own because find gives null for
// paths through a non-object: if it holds a number, that is reported once and its children stay
// silent.
constexpr Rule kRules[] = {
    {"ads.json", "applicationId", Type::String},
    {"ads.json", "adUnits", Type::Object},
    {"ads.json", "adUnits.bannerId1", Type::String},
    {"ads.json", "adUnits.nativeBannerId", Type::String},
    {"ads.json", "adUnits.interstititalId", Type::String},
    {"ads.json", "adUnits.interstitialId2", Type::String},
    {"ads.json", "adUnits.rewdId", Type::String},
    {"ads.json", "localNetwork", Type::Object},
    {"ads.json", "localNetwork.loadDelaySeconds", Type::Number, 0, 3600},
    {"ads.json", "localNetwork.fillRate", Type::Number, 0, 1},
    {"ads.json", "localNetwork.interstitialCountdownSeconds", Type::Number, 0, 3600},
    {"ads.json", "localNetwork.rewardedCountdownSeconds", Type::Number, 0, 3600},
    {"ads.json", "localNetwork.currencyCode", Type::String},
    {"ads.json", "localNetwork.impressionValueMicros", Type::Number, 0, 1e12},
    {"ads.json", "localNetwork.houseAdverts", Type::StringList},
    {"links.json", "webStorePage", Type::String},
    {"links.json", "moonkite", Type::String},
    {"links.json", "sundrift", Type::String},
    {"links.json", "feedbackAddress", Type::String},
    {"links.json", "feedbackSubject", Type::String},
    {"links.json", "feedbackBody", Type::String},
};

// The value at a dotted path; null when a step is missing or not an object.
const json* find(const json& doc, std::string_view path) {
    // Takes one key off the front of the path per turn: "adUnits.bannerId1" looks up adUnits, then
    // bannerId1 inside it. An empty path gives the document itself.
    const json* at = &doc;
    while (!path.empty()) {
        const std::size_t dot = path.find('.');
        const std::string key(path.substr(0, dot));
        if (!at->is_object()) return nullptr;
        auto it = at->find(key);
        if (it == at->end()) return nullptr;
        at = &*it;
        // Without a dot the key was the last one, and the emptied path ends the loop.
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return at;
}

std::string number(double d) {
    // The short %g form suits the messages: 3600 stays "3600" and 1e12 prints as "1e+12".
    char text[32];
    std::snprintf(text, sizeof text, "%g", d);
    return text;
}

// Returns the reason the value breaks the rule, or an empty string if it fits.
std::string fault(const Rule& r, const json& v) {
    switch (r.type) {
        case Type::String:
            return v.is_string() ? "" : "expected a string, found " + jsonvalue::shown(v);
        case Type::Object:
            return v.is_object() ? "" : "expected an object, found " + jsonvalue::shown(v);
        case Type::Number: {
            if (!v.is_number()) return "expected a number, found " + jsonvalue::shown(v);
            const double d = v.get<double>();
            if (d >= r.lo && d <= r.hi) return "";
            // With the bounds 0 and 1, a value of 1.5 reads "1.5 is outside [0, 1]", so the author
            // sees the accepted range.
            return jsonvalue::shown(v) + " is outside [" + number(r.lo) + ", " + number(r.hi) + "]";
        }
        case Type::StringList: {
            bool ok = v.is_array() && !v.empty();
            // Iterating an object would visit its values, so a value that is no array is replaced
            // by an empty one; ok is already false then.
            for (const json& e : v.is_array() ? v : json::array()) ok = ok && e.is_string();
            return ok ? "" : "expected a non-empty array of strings";
        }
    }
    return "";
}

}  // namespace

// A file with no rules in the table still has to be a JSON object. name selects the rules, while
// file is only the label put in the report.
void ConfigCheck::check(const std::string& name, const json& doc, const std::string& file,
                        std::vector<ContentProblem>& out) {
    if (!doc.is_object()) {
        out.push_back({file, "", "expected a JSON object, found " + jsonvalue::shown(doc)});
        return;
    }
    for (const Rule& r : kRules) {
        if (r.file != name) continue;
        const json* v = find(doc, r.path);
        if (!v) continue;  // the reader's built-in value
        if (std::string why = fault(r, *v); !why.empty())
            out.push_back({file, std::string(r.path), why});
    }
}

}  // namespace vh
