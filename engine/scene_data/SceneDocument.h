#pragma once
// A scene or template file read into plain data, before any object exists.
//
//   {"objects": [                                     scene file (a template file is one object)
//     {"name": "Canvas", "tag": "Untagged", "layer": 5, "active": true,
//      "transform": {"position": [0, 1, 0], "rotation": {"euler": [0, 90, 0]}, "scale": [1, 1, 1]},
//      "components": [{"type": "Text", "enabled": true, "text": "Hello"}],
//      "children": [ ... ]}]}
//
// A field whose name is one of the entry's own keys ("type", "enabled", "fields")
// is written inside "fields": {"type": "Image", "fields": {"type": "Filled"}}.
//
// References inside a file are paths from a root object: "Canvas/Panel" names an
// object, "Canvas/Panel:Text" or {"object": "Canvas/Panel", "component": "Text"} a
// component on it.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene_data/LoadError.h"

namespace vh {

struct ComponentSpec {
    std::string type;
    bool enabled = true;
    nlohmann::json fields = nlohmann::json::object();  // inline and "fields" entries together
    std::string path;                                  // JSON path, for messages
};

struct ObjectSpec {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
    std::vector<ComponentSpec> components;
    std::vector<ObjectSpec> children;
    std::string path;
};

struct SceneDocument {
    std::string file;
    std::vector<ObjectSpec> roots;

    // {"objects": [...]}
    static bool parseScene(const nlohmann::json& doc, const std::string& file, SceneDocument& out,
                           LoadError& error);
    // The same, taking the field values over from `doc` instead of copying them.
    static bool parseScene(nlohmann::json&& doc, const std::string& file, SceneDocument& out,
                           LoadError& error);
    // Entry `index` of a scene file's "objects", taking its field values over.
    static bool parseRoot(nlohmann::json&& object, const std::string& file, std::size_t index,
                          ObjectSpec& out, LoadError& error);
    // One object tree.
    static bool parseTemplate(const nlohmann::json& doc, const std::string& file,
                              SceneDocument& out, LoadError& error);
};

}  // namespace vh
