#pragma once
// The folder the game's data files come from (scenes, templates, sounds,
// animators, materials, settings). The app sets it from --content; tests and
// tools fall back to VH_CONTENT_DIR, then VH_SOURCE_DIR/content, then ./content.
#include <filesystem>

namespace vh {

struct ContentDir {
    static std::filesystem::path get();
    static void set(std::filesystem::path dir);
};

}  // namespace vh
