/*
 * Picks the default folders from the environment and the build, and ties the life of a scratch
 * folder to an object.
 */
#include "app/DataPaths.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace vh::app {

std::filesystem::path defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset; otherwise the result would be a path relative to the
    // working folder.
    if (xdg && *xdg) return std::filesystem::path(xdg) / "vossa-house";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "vossa-house";
    return {};
}

std::filesystem::path defaultContentDir() { return VH_CONTENT_DIR; }

TemporaryDir::TemporaryDir() {
    std::error_code ec;
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / "vossa-house-XXXXXX").string();
    if (ec) pattern = "/tmp/vossa-house-XXXXXX";
    // mkdtemp writes the final name into pattern itself. On failure it gives null and path_ stays
    // empty, which the destructor tests.
    if (char* made = mkdtemp(pattern.data())) path_ = made;
}

TemporaryDir::~TemporaryDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace vh::app
