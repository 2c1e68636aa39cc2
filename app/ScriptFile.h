#pragma once
// Reading the file given to --script, and showing what is wrong with it: a
// folder, a missing or unreadable file or a binary one is refused with the
// reason, and a file with thousands of bad lines shows the first few and a count.
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace vh::app {

struct ScriptFile {
    static constexpr std::size_t kMaxBytes = 16u << 20;
    static constexpr std::size_t kShownErrors = 10;
    static constexpr std::size_t kShownLineLength = 200;

    // The whole text; false with `reason` ("is a folder", "Permission denied", ...).
    static bool read(const std::string& path, std::string& text, std::string& reason);
    // At most kShownErrors lines, each cut and with unprintable bytes escaped, then a count.
    static void printErrors(std::ostream& out, const std::string& path,
                            const std::vector<std::string>& errors);
    // The line as it may go to a terminal: control and invalid UTF-8 bytes as \xNN.
    static std::string printable(const std::string& line);
};

}  // namespace vh::app
