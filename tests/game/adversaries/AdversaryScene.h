#pragma once
// Small scenes for the pursuers: a walkable floor, objects with colliders, route
// objects whose children are waypoint volumes, animation controllers with the
// parameters the pursuers drive, and the player with the hiding component read
// through a level director.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/adversaries/hide.h"
#include "game/levels/LevelManager.h"
#include "tests/support/TestBox.h"

namespace adversaries_testing {

// One physics step per frame keeps trigger and query timing exact.
constexpr float kStep = 0.02f;

using vh::testing::box;

// A square floor of `size` units whose top is at y = 0, on a coarse navigation
// grid: wide open floors build quickly and paths stay straight.
inline vh::GameObject& floor(vh::Engine& e, float size = 60) {
    e.system<vh::NavMeshWorld>().settings.cellSize = 0.5f;
    return box(e, "Floor", vh::Vec3(0, -0.5f, 0), vh::Vec3(size, 1, size));
}

// A route object whose children, in order, are waypoint volumes at `points`.
inline vh::GameObject& route(vh::Engine& e, const std::string& name,
                             const std::vector<vh::Vec3>& points) {
    vh::GameObject& r = e.createObject(name);
    for (std::size_t i = 0; i < points.size(); ++i) {
        vh::GameObject& w = box(e, name + "_wp" + std::to_string(i), points[i] + vh::Vec3(0, 1, 0),
                                vh::Vec3(1.5f, 2, 1.5f), true, &r.transform());
        w.tag = "WayPoint";
    }
    return r;
}

// A character that meets trigger volumes: a kinematic body with a capsule.
inline void giveBody(vh::GameObject& g, bool trigger = false) {
    g.AddComponent<vh::Rigidbody>().isKinematic = true;
    auto& capsule = g.AddComponent<vh::CapsuleCollider>();
    capsule.center = vh::Vec3(0, 1, 0);
    capsule.isTrigger = trigger;
}

// A controller with no transitions: parameters keep what the components set.
inline std::shared_ptr<vh::AnimatorController> controller(
    const std::vector<std::pair<std::string, vh::AnimatorParameterType>>& parameters,
    const std::vector<std::string>& states = {"Idle"}) {
    auto c = std::make_shared<vh::AnimatorController>();
    c->name = "test";
    for (auto& [name, type] : parameters) {
        vh::AnimatorParameter p;
        p.name = name;
        p.type = type;
        c->parameters.push_back(p);
    }
    vh::AnimatorLayer layer;
    for (const std::string& s : states) {
        vh::AnimatorState state;
        state.name = s;
        state.loop = true;
        layer.states.push_back(state);
    }
    c->layers.push_back(layer);
    return c;
}

// The player body (tag "Player", movement capsule, hiding component) and a level
// director that names it, which is how a chaser finds the hiding flags.
struct PlayerRig {
    vh::GameObject* director = nullptr;
    vh::GameObject* body = nullptr;
    hide* hiding = nullptr;

    static PlayerRig make(vh::Engine& e, vh::Vec3 at) {
        PlayerRig rig;
        rig.director = &e.createObject("LevelManager");
        LevelManager& lm = rig.director->AddComponent<LevelManager>();
        rig.body = &e.createObject("Player");
        rig.body->tag = "Player";
        rig.body->layer = 10;
        rig.body->transform().setPosition(at);
        rig.body->AddComponent<vh::CharacterController>().center = vh::Vec3(0, 1, 0);
        rig.hiding = &rig.body->AddComponent<hide>();
        lm.m_groundPlayer = rig.body;
        return rig;
    }
    void seen(bool v) { hiding->b_visible = v; }
    void heard(bool v) { hiding->b_noise_visible = v; }
    void moveTo(vh::Vec3 p) {
        body->transform().setPosition(p);
        vh::Physics::SyncTransforms();
    }
};

}  // namespace adversaries_testing
