/*
 * Gives the physics tests a ready capsule and a component that records the hooks it receives. A
 * hook becomes a text entry in one shared list, so tests can count entries by name or see the
 * order in which different kinds arrived. Collisions and controller hits are also kept whole, for
 * tests that look at their details.
 */
#pragma once
// Builders for small physics scenes in tests.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestBox.h"

namespace vh::test {

using vh::testing::box;

inline GameObject& capsule(Engine& e, const std::string& name, Vec3 position) {
    GameObject& g = e.createObject(name);
    // The position is the capsule's centre, so y = 1 puts its foot at 0.
    g.transform().setPosition(position);
    g.AddComponent<CharacterController>();  // radius 0.5, height 2, centred on the object
    return g;
}

// Writes down every physics hook it receives, as "Enter:Other", "Exit:Other" ...
class HookLog : public Component {
    VH_COMPONENT(HookLog)
public:
    std::vector<std::string> events;
    // Copies, because the hook's argument is a reference that may not outlive the call.
    std::vector<Collision> collisions;
    std::vector<ControllerColliderHit> bumps;
    // Counts exact matches of the whole entry, kind and name together, such as "Bump:Wall".
    int count(const std::string& e) const {
        int n = 0;
        for (auto& x : events) n += x == e;
        return n;
    }
    void OnTriggerEnter(Collider& c) override { events.push_back("Enter:" + c.gameObject().name); }
    void OnTriggerStay(Collider& c) override { events.push_back("Stay:" + c.gameObject().name); }
    void OnTriggerExit(Collider& c) override { events.push_back("Exit:" + c.gameObject().name); }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("Collision:" + c.gameObject->name);
        collisions.push_back(c);
    }
    void OnControllerColliderHit(const ControllerColliderHit& h) override {
        events.push_back("Bump:" + h.gameObject->name);
        bumps.push_back(h);
    }
};

}  // namespace vh::test
