#pragma once
// Small scenes for the props: trigger volumes, and a walker (a movement
// capsule) that steps into and out of them one physics step at a time.
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"

namespace props_testing {

constexpr float kStep = 0.02f;  // one physics step per frame

inline vh::GameObject& volume(vh::Engine& e, const std::string& name,
                              vh::Vec3 position = vh::Vec3(0)) {
    vh::GameObject& g = e.createObject(name);
    g.transform().setPosition(position);
    auto& box = g.AddComponent<vh::BoxCollider>();
    box.size = vh::Vec3(2);
    box.isTrigger = true;
    return g;
}

// A movement capsule parked well away from the volumes at the origin.
inline vh::GameObject& walker(vh::Engine& e, const std::string& tag,
                              const std::string& name = "Walker") {
    vh::GameObject& g = e.createObject(name);
    g.tag = tag;
    g.transform().setPosition(vh::Vec3(10, 0, 0));
    g.AddComponent<vh::CharacterController>();
    return g;
}

inline void stepInto(vh::Engine& e, vh::GameObject& w, vh::Vec3 where = vh::Vec3(0)) {
    w.transform().setPosition(where);
    e.frame(kStep);
}

inline void stepOut(vh::Engine& e, vh::GameObject& w) {
    w.transform().setPosition(vh::Vec3(10, 0, 0));
    e.frame(kStep);
}

}  // namespace props_testing
