#pragma once
// The box that test scenes are built of: an object at a position with a box
// collider of a size (solid, or a trigger volume), optionally under a parent.
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"

namespace vh::testing {

inline GameObject& box(Engine& e, const std::string& name, Vec3 position, Vec3 size,
                       bool trigger = false, Transform* parent = nullptr) {
    GameObject& g = e.createObject(name, parent);
    g.transform().setPosition(position);
    auto& c = g.AddComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return g;
}

}  // namespace vh::testing
