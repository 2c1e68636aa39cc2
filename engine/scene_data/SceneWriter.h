#pragma once
// Writes live objects in the file form SceneDocument reads: a saved scene, or
// the first half of copying a scene object (write, then read into new objects).
#include <nlohmann/json.hpp>

#include "engine/scene_data/JsonFieldWriter.h"

namespace vh {

class Engine;
class GameObject;

class SceneWriter {
public:
    // One object tree; references through `namer`.
    static nlohmann::json writeObject(GameObject& root, const JsonFieldWriter::Namer& namer);
    // {"objects": [...]} of every root object, references as paths in the file.
    static nlohmann::json writeScene(Engine& engine);

    // "Root/Child" from its root, and "Root/Child:Class" for a component.
    static nlohmann::json pathOf(Object* target);
};

}  // namespace vh
