#pragma once
// Small scenes for the cameras and the body-driven controller: boxes, a body
// that meets trigger volumes, and an animation controller with root motion.
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestBox.h"

namespace camera_testing {

// One physics step per frame keeps trigger timing exact.
constexpr float kStep = 0.02f;

using vh::testing::box;

// A walker that meets trigger volumes: a kinematic body with a capsule.
inline vh::GameObject& walker(vh::Engine& e, const std::string& name, vh::Vec3 at) {
    vh::GameObject& g = e.createObject(name);
    g.transform().setPosition(at);
    g.AddComponent<vh::Rigidbody>().isKinematic = true;
    g.AddComponent<vh::CapsuleCollider>().center = vh::Vec3(0, 1, 0);
    return g;
}

inline void place(vh::GameObject& g, vh::Vec3 p) {
    g.transform().setPosition(p);
    vh::Physics::SyncTransforms();
}

// The body model's controller: one looping walk whose root moves forward at
// `rootSpeed`, and the two floats the controller drives.
inline std::shared_ptr<const vh::AnimatorController> walkController(float rootSpeed) {
    auto c = std::make_shared<vh::AnimatorController>();
    c->name = "TestRootMotionWalk";
    c->parameters = {{"Horizontal", vh::AnimatorParameterType::Float},
                     {"Vertical", vh::AnimatorParameterType::Float}};
    vh::AnimatorLayer layer;
    vh::AnimatorState walk;
    walk.name = "Walk";
    walk.loop = true;
    walk.rootVelocity = vh::Vec3(0, 0, rootSpeed);
    layer.states.push_back(walk);
    c->layers.push_back(layer);
    return c;
}

inline float yawOf(const vh::GameObject& g) {
    // Signed, so turns either way read naturally.
    float y = g.transform().eulerAngles().y;
    return y > 180 ? y - 360 : y;
}

}  // namespace camera_testing
