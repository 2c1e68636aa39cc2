#pragma once
// The outside links of the game, read from content/config/links.json (beside
// the ad settings): store pages and the feedback mail. A missing file or a bad
// value is reported in one log line and the built-in value below is kept.
#include <filesystem>
#include <string>
#include <string_view>

struct LinkSettings {
    std::string webStorePage = "https://vossa.house/store";  // the game's page on the web store
    std::string moonkite = "https://vossa.house/moonkite";   // first cross-promoted game
    std::string sundrift = "https://vossa.house/sundrift";   // second cross-promoted game
    std::string feedbackAddress = "feedback@vossa.house";
    std::string feedbackSubject = "Vossa House feedback";
    std::string feedbackBody = "";

    // Parses the settings; `source` names the file in log lines.
    static LinkSettings fromJson(std::string_view text, std::string_view source);
    static LinkSettings load(const std::filesystem::path& file);
    static std::filesystem::path defaultPath();  // <content>/config/links.json
    // The settings of the default file, read once per process.
    static const LinkSettings& standard();
};
