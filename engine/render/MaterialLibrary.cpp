/*
 * Holds materials by name and fills itself from materials.json at the first lookup. find and
 * contains both call loadContentOnce, which picks the folder and passes the file to loadFile;
 * loadFile checks the whole document before it gives its materials to add. Code can call add at
 * any time, and a later material replaces an earlier one of the same name.
 */
#include "engine/render/MaterialLibrary.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/ContentDir.h"
#include "engine/core/Log.h"

namespace vh {

void MaterialLibrary::setContentDir(std::filesystem::path dir) {
    contentDir_ = std::move(dir);
    contentDirSet_ = true;
    // The next lookup reads from the new folder; materials already held stay unless the new file
    // names them again.
    contentLoaded_ = false;
}

Material& MaterialLibrary::add(Material material) {
    std::string name = material.name;
    // Replacing assigns into the existing map node, so pointers handed out earlier stay valid and
    // show the new values.
    return materials_[name] = std::move(material);
}

bool MaterialLibrary::contains(std::string_view name) {
    loadContentOnce();
    return materials_.find(name) != materials_.end();
}

Material* MaterialLibrary::find(std::string_view name) {
    loadContentOnce();
    if (auto it = materials_.find(name); it != materials_.end()) return &it->second;
    // An empty name gives null without a log line; insert reports true only the first time a name
    // is seen.
    if (!name.empty() && reported_.insert(std::string(name)).second)
        Log::write("MaterialLibrary: no material named \"" + std::string(name) + "\"");
    return nullptr;
}

void MaterialLibrary::loadContentOnce() {
    if (contentLoaded_) return;
    // Set before reading, so a missing or faulty file is not tried again at each lookup.
    contentLoaded_ = true;
    std::filesystem::path dir = contentDir_;
    if (!contentDirSet_) dir = ContentDir::get();
    const auto file = dir / "materials.json";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;  // a game without shared materials
    std::string error;
    if (!loadFile(file, error)) Log::write("MaterialLibrary: " + error);
}

namespace {
// Thrown inside loadFile to leave its nested checks at once; path is the place in the document,
// such as /materials/2/color/0.
struct Fault {
    std::string path, reason;
};
}  // namespace

bool MaterialLibrary::loadFile(const std::filesystem::path& file, std::string& error) {
    using nlohmann::json;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    json doc;
    try {
        doc = json::parse(in);
    } catch (const json::parse_error& e) {
        error = file.string() + ": /: not valid JSON (byte " + std::to_string(e.byte) + ")";
        return false;
    } catch (const json::exception&) {
        error = file.string() + ": /: not valid JSON (a number is too large)";
        return false;
    }
    std::vector<Material> read;
    try {
        // contains is tested before the index, because operator[] on a non-const json object would
        // insert a missing key.
        if (!doc.is_object() || !doc.contains("materials") || !doc["materials"].is_array())
            throw Fault{"/materials", "expected an array of materials"};
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "materials") throw Fault{"/" + it.key(), "unknown key"};
        const json& list = doc["materials"];
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = "/materials/" + std::to_string(i);
            const json& m = list[i];
            if (!m.is_object()) throw Fault{at, "expected an object"};
            Material mat;
            for (auto it = m.begin(); it != m.end(); ++it) {
                const std::string key = it.key();
                const json& v = it.value();
                if (key == "name") {
                    if (!v.is_string() || v.get<std::string>().empty())
                        throw Fault{at + "/name", "expected a name"};
                    mat.name = v.get<std::string>();
                } else if (key == "texture") {
                    if (!v.is_string()) throw Fault{at + "/texture", "expected a string"};
                    mat.texture = v.get<std::string>();
                } else if (key == "color") {
                    if (!v.is_array() || (v.size() != 3 && v.size() != 4))
                        throw Fault{at + "/color", "expected 3 or 4 numbers"};
                    // Alpha stays 1 when only three numbers are given: [0.8, 0.8, 0.7] becomes
                    // 0.8, 0.8, 0.7, 1.
                    float c[4] = {1, 1, 1, 1};
                    for (std::size_t k = 0; k < v.size(); ++k) {
                        if (!v[k].is_number())
                            throw Fault{at + "/color/" + std::to_string(k), "expected a number"};
                        c[k] = v[k].get<float>();
                    }
                    mat.color = Color{c[0], c[1], c[2], c[3]};
                } else {
                    throw Fault{at + "/" + key, "unknown key"};
                }
            }
            if (mat.name.empty()) throw Fault{at + "/name", "missing"};
            read.push_back(std::move(mat));
        }
    } catch (const Fault& f) {
        error = file.string() + ": " + f.path + ": " + f.reason;
        return false;
    }
    // Reached only when every entry has passed, so a fault in the last one leaves the library
    // unchanged.
    for (Material& m : read) add(std::move(m));
    return true;
}

}  // namespace vh
