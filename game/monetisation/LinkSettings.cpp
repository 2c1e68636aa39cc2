/*
 * Builds the link settings by laying the strings of a JSON file over the built-in values.
 * standard() loads the default file once, load() reads the text and fromJson() applies it key by
 * key. Unreadable files and bad values are logged rather than returned as errors, so the caller
 * gets a filled struct in those cases too.
 */
#include "game/monetisation/LinkSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/ContentDir.h"
#include "engine/core/Log.h"

namespace {

void readString(const nlohmann::json& root, const char* key, std::string& out,
                std::string_view source) {
    auto it = root.find(key);
    // A missing key is normal and stays silent; only a value of the wrong type is logged. Either
    // way `out` keeps what it held.
    if (it == root.end()) return;
    if (!it->is_string()) {
        vh::Log::write("Link settings " + std::string(source) + ": $." + key +
                       " is not a string; the built-in value is kept");
        return;
    }
    out = it->get<std::string>();
}

}  // namespace

LinkSettings LinkSettings::fromJson(std::string_view text, std::string_view source) {
    LinkSettings s;
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value,
    // tested next.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    // Valid JSON such as [] is refused too, since the keys are looked up in an object.
    if (root.is_discarded() || !root.is_object()) {
        vh::Log::write("Link settings " + std::string(source) + ": $ is not " +
                       (root.is_discarded() ? "valid JSON" : "a JSON object") +
                       "; the built-in values are used");
        return s;
    }
    readString(root, "webStorePage", s.webStorePage, source);
    readString(root, "moonkite", s.moonkite, source);
    readString(root, "sundrift", s.sundrift, source);
    readString(root, "feedbackAddress", s.feedbackAddress, source);
    readString(root, "feedbackSubject", s.feedbackSubject, source);
    readString(root, "feedbackBody", s.feedbackBody, source);
    return s;
}

LinkSettings LinkSettings::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        vh::Log::write("Link settings " + file.string() +
                       " cannot be read; the built-in values are used");
        return LinkSettings{};
    }
    std::stringstream text;
    text << in.rdbuf();
    return fromJson(text.str(), file.string());
}

std::filesystem::path LinkSettings::defaultPath() {
    return vh::ContentDir::get() / "config" / "links.json";
}

const LinkSettings& LinkSettings::standard() {
    // Initialised on the first call, even if several threads arrive together; later edits to the
    // file are not seen by this process.
    static const LinkSettings settings = load(defaultPath());
    return settings;
}
