// Every component class the game registers is placed where a player can meet it:
// in a scene of the build order, or in a template that a placed component names in
// one of its fields (and so on, through the templates those name). A class that
// is placed nowhere is code no player runs. The classes not placed yet are listed
// below with the reason; placing one means deleting its line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/ContentDir.h"
#include "engine/core/Reflection.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// class -> why it is placed nowhere yet.
const std::map<std::string, std::string> kNotPlacedYet = {};

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The classes the game registers, by their registration lines in game/.
std::set<std::string> gameClasses(const fs::path& gameDir) {
    const std::regex registration(R"(VH_REGISTER_COMPONENT\((\w+)\))");
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(gameDir)) {
        if (entry.path().extension() != ".cpp") continue;
        const std::string text = readFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), registration), end; it != end; ++it)
            names.insert((*it)[1]);
    }
    return names;
}

void collectStrings(const json& v, std::set<std::string>& out) {
    if (v.is_string())
        out.insert(v.get<std::string>());
    else if (v.is_structured())
        for (const json& x : v) collectStrings(x, out);
}

// Every component of a scene or template file: its class, and the strings its
// fields hold (template names among them).
void collectComponents(const json& node, std::set<std::string>& classes,
                       std::set<std::string>& strings) {
    if (node.is_object()) {
        if (auto comps = node.find("components"); comps != node.end() && comps->is_array())
            for (const json& c : *comps) {
                if (!c.is_object()) continue;
                if (auto type = c.find("type"); type != c.end() && type->is_string())
                    classes.insert(*type);
                for (auto it = c.begin(); it != c.end(); ++it)
                    if (it.key() != "type") collectStrings(it.value(), strings);
            }
        for (const json& v : node) collectComponents(v, classes, strings);
    } else if (node.is_array()) {
        for (const json& v : node) collectComponents(v, classes, strings);
    }
}

struct Placement {
    std::set<std::string> classes;    // placed where a player meets them
    std::set<std::string> templates;  // reached from a scene
};

Placement placedClasses(const fs::path& content) {
    std::map<std::string, fs::path> templates;
    for (const auto& entry : fs::directory_iterator(content / "templates"))
        if (entry.path().extension() == ".json")
            templates[entry.path().stem().string()] = entry.path();

    Placement placed;
    std::vector<fs::path> todo;
    for (const json& scene : json::parse(readFile(content / "build_order.json")))
        todo.push_back(content / "scenes" / (scene.get<std::string>() + ".json"));
    while (!todo.empty()) {
        const fs::path file = todo.back();
        todo.pop_back();
        std::set<std::string> strings;
        collectComponents(json::parse(readFile(file)), placed.classes, strings);
        for (const std::string& s : strings)
            if (auto t = templates.find(s);
                t != templates.end() && placed.templates.insert(s).second)
                todo.push_back(t->second);
    }
    return placed;
}

fs::path sourceDir() {
    const char* dir = std::getenv("VH_SOURCE_DIR");
    return dir && *dir ? fs::path(dir) : fs::current_path();
}

TEST(ClassesPlaced, EveryGameClassIsPlacedInAReachableSceneOrTemplate) {
    const std::set<std::string> classes = gameClasses(sourceDir() / "game");
    ASSERT_GT(classes.size(), 100u)
        << "the game's registrations were not found under " << sourceDir() / "game";
    const Placement placed = placedClasses(vh::ContentDir::get());

    for (const std::string& name : classes) {
        EXPECT_NE(vh::ComponentRegistry::instance().find(name), nullptr)
            << name << " is not registered";
        const bool isPlaced = placed.classes.count(name) > 0;
        const bool excused = kNotPlacedYet.count(name) > 0;
        if (!isPlaced && !excused)
            ADD_FAILURE() << name << " is placed in no scene and no reachable template";
        if (isPlaced && excused)
            ADD_FAILURE() << name << " is placed now: delete its line from kNotPlacedYet";
    }
    for (const auto& [name, reason] : kNotPlacedYet)
        EXPECT_TRUE(classes.count(name)) << name << " in kNotPlacedYet is no class of the game";
}

}  // namespace
