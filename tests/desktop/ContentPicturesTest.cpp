/*
 * Walks the JSON files under content/, gathers each picture name together with the file that holds
 * it, and asks ProceduralTexture::generate() whether it knows the name. The file is kept only for
 * the failure message, so a name used in two files is checked and reported once for each.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/render/desktop/ProceduralTexture.h"

namespace vh::desktop {
namespace {

// The fields of scene, template and material data that name a picture.
bool namesAPicture(const std::string& key) {
    return key == "sprite" || key == "texture" || key == "maintexture1";
}

void collect(const nlohmann::json& j, const std::string& file,
             std::set<std::pair<std::string, std::string>>& out) {
    if (j.is_object()) {
        for (auto& [key, value] : j.items()) {
            if (namesAPicture(key)) {
                if (value.is_string()) out.insert({value.get<std::string>(), file});
                if (value.is_array())
                    for (const auto& v : value)
                        if (v.is_string()) out.insert({v.get<std::string>(), file});
            }
            // The value is searched even under a picture key, so objects nested in it are found as
            // well; bare strings reached this way add nothing.
            collect(value, file, out);
        }
    } else if (j.is_array()) {
        for (const auto& v : j) collect(v, file, out);
    }
}

// A picture the content names but the game cannot draw would show as a checker.
TEST(ContentPictures, EveryPictureTheContentNamesIsOneTheGameDraws) {
    const char* source = std::getenv("VH_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "VH_SOURCE_DIR names the source tree";
    std::set<std::pair<std::string, std::string>> named;
    int files = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(source) / "content")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        collect(nlohmann::json::parse(in), entry.path().filename().string(), named);
        ++files;
    }
    // Without this, a wrong or nearly empty content folder would pass with nothing checked.
    ASSERT_GT(files, 5);
    std::set<std::string> pictures;
    for (const auto& [name, file] : named) {
        // An empty name asks for no picture and is passed over.
        if (name.empty()) continue;
        pictures.insert(name);
        EXPECT_TRUE(ProceduralTexture::generate(name).known) << "\"" << name << "\" in " << file;
    }
    // Two names known to be in the content show that collect() still finds the picture fields.
    EXPECT_TRUE(pictures.count("joystick") && pictures.count("blood"))
        << "the level's joystick pad and caught flash";
}

}  // namespace
}  // namespace vh::desktop
