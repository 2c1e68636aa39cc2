/*
 * Checks that a collider notices a change to its own settings when its transform stays the same.
 * Each case in the table makes a collider, names one setting to write and gives a point that only
 * the changed shape covers. The loop steps, probes that point with a tiny overlap sphere, writes
 * the setting, steps again and probes once more.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace vh {
namespace {

// Each setting a shape is made from, written on a collider that does not move: the
// next step sees the new shape.
struct SettingCase {
    std::string name;
    // Adds the collider with its default settings, which the probe point is chosen against.
    std::function<Collider&(GameObject&)> make;
    // Gets the base type and casts down to reach a setting of one shape, so it must be paired with
    // a make that adds that same type.
    std::function<void(Collider&)> change;
    Vec3 probe;  // outside the shape before the change, inside after it
};

TEST(ShapeSettings, ASettingWrittenOnAStillColliderIsSeenAtTheNextStep) {
    auto box = [](GameObject& g) -> Collider& { return g.AddComponent<BoxCollider>(); };
    auto sphere = [](GameObject& g) -> Collider& { return g.AddComponent<SphereCollider>(); };
    auto capsule = [](GameObject& g) -> Collider& { return g.AddComponent<CapsuleCollider>(); };
    auto mover = [](GameObject& g) -> Collider& { return g.AddComponent<CharacterController>(); };
    // The default box reaches x = 0.5, and a width of 4 takes it to 2, past the probe at 1.5. The
    // default capsule stands from y = -1 to 1 with radius 0.5; laid along x by direction 0 it
    // reaches x = 1 and covers 0.8.
    const SettingCase cases[] = {
        {"box size", box, [](Collider& c) { static_cast<BoxCollider&>(c).size = Vec3(4, 1, 1); },
         Vec3(1.5f, 0, 0)},
        {"box center", box, [](Collider& c) { c.center = Vec3(3, 0, 0); }, Vec3(3, 0, 0)},
        {"sphere radius", sphere, [](Collider& c) { static_cast<SphereCollider&>(c).radius = 2; },
         Vec3(1.5f, 0, 0)},
        {"sphere center", sphere, [](Collider& c) { c.center = Vec3(0, 0, 3); }, Vec3(0, 0, 3)},
        {"capsule direction", capsule,
         [](Collider& c) { static_cast<CapsuleCollider&>(c).direction = 0; }, Vec3(0.8f, 0, 0)},
        {"capsule height", capsule,
         [](Collider& c) { static_cast<CapsuleCollider&>(c).height = 6; }, Vec3(0, 2.5f, 0)},
        {"capsule radius", capsule,
         [](Collider& c) { static_cast<CapsuleCollider&>(c).radius = 1.5f; }, Vec3(1.2f, 0, 0)},
        {"movement capsule height", mover,
         [](Collider& c) { static_cast<CharacterController&>(c).height = 6; }, Vec3(0, 2.6f, 0)},
        {"movement capsule radius", mover,
         [](Collider& c) { static_cast<CharacterController&>(c).radius = 1.5f; }, Vec3(1.2f, 0, 0)},
        {"movement capsule center", mover, [](Collider& c) { c.center = Vec3(0, 3, 0); },
         Vec3(0, 3, 0)},
    };
    for (const SettingCase& t : cases) {
        Engine engine;
        GameObject& g = engine.createObject("Shape");
        Collider& c = t.make(g);
        // The default shape is taken in first, so the later write has to replace a known shape
        // rather than set up a new one.
        engine.frame(TimeState::kFixedStep);
        EXPECT_TRUE(Physics::OverlapSphere(t.probe, 0.05f).empty()) << t.name << ", before";
        t.change(c);
        engine.frame(TimeState::kFixedStep);
        // The list must hold this collider once and nothing else.
        EXPECT_EQ(Physics::OverlapSphere(t.probe, 0.05f), std::vector<Collider*>{&c})
            << t.name << ", after";
    }
}

}  // namespace
}  // namespace vh
