#pragma once
// An object of the loaded scenes by its path, "Root/Child/Grandchild", switched
// off or not: the way the level tests name what they walk to and press.
#include <string>

#include "engine/core/Engine.h"

namespace vh::testing {

inline GameObject* findPath(Engine& engine, const std::string& path) {
    const std::size_t slash = path.find('/');
    GameObject* o = nullptr;
    for (GameObject* root : engine.roots())
        if (root->name == path.substr(0, slash)) o = root;
    if (o && slash != std::string::npos) {
        Transform* t = o->transform().Find(path.substr(slash + 1));
        o = t ? &t->gameObject() : nullptr;
    }
    return o;
}

}  // namespace vh::testing
