#pragma once
// The options of vossa-house.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vh::app {

struct Options {
    bool headless = false;
    std::optional<long> frames;  // run this many frames, then quit
    std::optional<std::uint64_t> seed;
    std::optional<std::string> dataDir;  // the preferences folder
    std::optional<std::string> contentDir;
    std::optional<std::string> script;      // a scenario file
    std::optional<std::string> screenshot;  // PNG of the last frame (with --frames)
    bool fullscreen = false;
    bool autoplay = false;  // the bot plays the career
    bool help = false;
};

struct ParsedCommandLine {
    Options options;
    std::string error;  // empty when the command line is good
};

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);
std::string usage();

}  // namespace vh::app
