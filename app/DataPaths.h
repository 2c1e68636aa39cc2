#pragma once
// Where the game keeps its saves and finds its content.
#include <filesystem>
#include <optional>

namespace vh::app {

// $XDG_DATA_HOME/vossa-house, else ~/.local/share/vossa-house; empty when neither is known.
std::filesystem::path defaultDataDir();
// The content folder of the source tree this program was built from.
std::filesystem::path defaultContentDir();

// A new empty folder under the system's temporary folder, removed when this goes.
class TemporaryDir {
public:
    TemporaryDir();
    ~TemporaryDir();
    TemporaryDir(const TemporaryDir&) = delete;
    TemporaryDir& operator=(const TemporaryDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    bool ok() const { return !path_.empty(); }

private:
    std::filesystem::path path_;
};

}  // namespace vh::app
