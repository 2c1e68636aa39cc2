// Arbitrary bytes as content/config/ads.json and links.json: the readers never
// crash, and whatever makes a reader fall back to a built-in value (which the
// player would never notice) is a problem the start-up content check reports.
// fuzz-sources: game/monetisation/LinkSettings.cpp
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/ads/AdSettings.h"
#include "engine/core/Log.h"
#include "engine/scene_data/ConfigCheck.h"
#include "engine/scene_data/JsonFile.h"
#include "game/monetisation/LinkSettings.h"

namespace {

// True when the start-up check refuses the text as that config file.
bool checkRefuses(std::string_view text, const std::string& name) {
    nlohmann::json doc;
    vh::LoadError error;
    if (!vh::JsonFile::parse(text, name, doc, error)) return true;
    std::vector<vh::ContentProblem> problems;
    vh::ConfigCheck::check(name, doc, name, problems);
    return !problems.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (vh::Log::setEcho(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        vh::ScopedLogRecorder log;
        vh::AdSettings::fromJson(text, "ads.json");
        if (!log.lines().empty() && !checkRefuses(text, "ads.json")) std::abort();
    }
    {
        vh::ScopedLogRecorder log;
        LinkSettings::fromJson(text, "links.json");
        if (!log.lines().empty() && !checkRefuses(text, "links.json")) std::abort();
    }
    return 0;
}
