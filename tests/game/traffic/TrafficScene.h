#pragma once
// Small scenes for the vehicles: a long road with a navigation mesh, and
// bodies that meet trigger volumes.
#include <string>

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestBox.h"

namespace traffic_testing {

// One physics step per frame keeps trigger timing exact.
constexpr float kStep = 0.02f;

using vh::testing::box;

// A straight road along z, its top at y = 0, on a coarse navigation grid.
inline vh::GameObject& road(vh::Engine& e, float width = 50, float length = 140) {
    e.system<vh::NavMeshWorld>().settings.cellSize = 0.5f;
    return box(e, "Road", vh::Vec3(0, -0.5f, 0), vh::Vec3(width, 1, length));
}

// Something that drives or walks into trigger volumes: a kinematic body with a capsule.
inline vh::GameObject& mover(vh::Engine& e, const std::string& name, vh::Vec3 at,
                             const std::string& tag = "Untagged", int layer = 0) {
    vh::GameObject& g = e.createObject(name);
    g.tag = tag;
    g.layer = layer;
    g.transform().setPosition(at);
    g.AddComponent<vh::Rigidbody>().isKinematic = true;
    g.AddComponent<vh::CapsuleCollider>().center = vh::Vec3(0, 1, 0);
    return g;
}

inline void place(vh::GameObject& g, vh::Vec3 p) {
    g.transform().setPosition(p);
    vh::Physics::SyncTransforms();
}

}  // namespace traffic_testing
