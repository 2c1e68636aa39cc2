#pragma once
// The named materials of the running game: those in <content>/materials.json
// (read on first use when the file exists) and those code adds. Code may change
// a material at any time; renderers look it up by name when drawn.
//
//   { "materials": [ {"name": "Wall", "color": [0.8, 0.8, 0.7], "texture": "bricks"} ] }
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/Material.h"

namespace vh {

class MaterialLibrary {
public:
    // Where materials.json is looked for (default: $VH_SOURCE_DIR/content, else ./content).
    void setContentDir(std::filesystem::path dir);

    // Adds or replaces a material.
    Material& add(Material material);
    // Null when there is no such material (one log line per name).
    Material* find(std::string_view name);
    bool contains(std::string_view name);

    // Adds every material of the file, or none: false with `error` as "file: path: reason".
    bool loadFile(const std::filesystem::path& file, std::string& error);

private:
    void loadContentOnce();

    std::filesystem::path contentDir_;
    bool contentDirSet_ = false;
    bool contentLoaded_ = false;
    std::map<std::string, Material, std::less<>> materials_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace vh
