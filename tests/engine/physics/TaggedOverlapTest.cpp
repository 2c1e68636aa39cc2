/*
 * Checks the tagged sphere query against the plain one: the plain result, filtered by tag, is the
 * expected answer, so both the colliders and their order must agree. A random scene is queried
 * after a first step and again after removals, new tags and moves, then a single box is followed
 * through one change of tag. A fixed-step frame runs between each batch of changes and the queries
 * that look for them.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace vh {
namespace {

class TaggedOverlap : public ::testing::Test {
protected:
    Engine engine;

    // Filtering keeps the relative order of the input, so comparing its result with EXPECT_EQ
    // tests order as well as membership.
    static std::vector<Collider*> keepTagged(const std::vector<Collider*>& all,
                                             const std::string& tag) {
        std::vector<Collider*> out;
        for (Collider* c : all)
            if (c->CompareTag(tag)) out.push_back(c);
        return out;
    }
};

// Loose shapes, shapes under bodies, capsules and triggers, small and large
// spheres: the tagged query names what the plain one finds with that tag, in its
// order, also after removals, tag changes and moves.
TEST_F(TaggedOverlap, FindsWhatTheOverlapFindsWithTheTagInItsOrder) {
    // The fixed seed repeats the same draws on each run with the same standard library, so a
    // reported query number can be found again.
    std::mt19937 rng(11);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    const char* tags[] = {"Player", "Enemy2", "Untagged"};
    std::vector<GameObject*> objects;
    for (int i = 0; i < 90; ++i) {
        GameObject& g = engine.createObject("Shape");
        g.tag = tags[i % 3];
        g.layer = i % 4;
        g.transform().setPosition(Vec3(uniform(-10, 10), uniform(-2, 2), uniform(-10, 10)));
        switch (i % 5) {
            case 0:
                g.AddComponent<CharacterController>();
                break;
            case 1:
                g.AddComponent<SphereCollider>().isTrigger = true;
                break;
            case 2: {
                // Of the indices that land here, even ones such as 2 and 12 get a kinematic body,
                // odd ones such as 7 a dynamic one.
                g.AddComponent<Rigidbody>().isKinematic = i % 2 == 0;
                GameObject& child = engine.createObject("Part");
                // One tag further than the parent: for i = 2 the parent is "Untagged" and the
                // child "Player", so colliders under one body differ in tag.
                child.tag = tags[(i + 1) % 3];
                child.transform().SetParent(&g.transform(), false);
                child.transform().setLocalPosition(Vec3(0, 0, 1));
                child.AddComponent<BoxCollider>();
                g.AddComponent<CapsuleCollider>();
                break;
            }
            default:
                g.AddComponent<BoxCollider>().size = Vec3(uniform(0.2f, 3), 1, 2);
                break;
        }
        objects.push_back(&g);
    }
    auto check = [&](const char* when) {
        for (int q = 0; q < 150; ++q) {
            const Vec3 centre(uniform(-12, 12), uniform(-3, 3), uniform(-12, 12));
            // Odd queries stay below radius 3 and even ones start at 4, which covers both small
            // and large spheres.
            const float radius = q % 2 ? uniform(0, 3) : uniform(4, 15);
            const std::uint32_t mask = q % 5 == 0 ? 0b0110u : Physics::AllLayers;
            const auto triggers =
                q % 3 ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore;
            const std::string tag = tags[q % 3];
            EXPECT_EQ(Physics::OverlapSphereWithTag(centre, radius, tag, mask, triggers),
                      keepTagged(Physics::OverlapSphere(centre, radius, mask, triggers), tag))
                << when << ", query " << q;
        }
    };
    engine.frame(TimeState::kFixedStep);
    check("first step");
    for (int i = 0; i < 90; i += 7) engine.Destroy(*objects[i]);
    for (int i = 3; i < 90; i += 8) objects[i]->tag = "Player";
    // Index 7 was destroyed above and is moved here, as 35 is destroyed and retagged, so these
    // loops need objects to outlive Destroy until the next frame.
    for (int i = 1; i < 90; i += 6) objects[i]->transform().setPosition(Vec3(0, 0, uniform(-3, 3)));
    engine.frame(TimeState::kFixedStep);
    check("after removals, new tags and moves");
}

TEST_F(TaggedOverlap, ANewlyTaggedObjectIsFoundAfterTheStep) {
    GameObject& g = test::box(engine, "Box", Vec3(0), Vec3(1));
    engine.frame(TimeState::kFixedStep);
    EXPECT_TRUE(Physics::OverlapSphereWithTag(Vec3(0), 1, "Player").empty());
    g.tag = "Player";
    engine.frame(TimeState::kFixedStep);
    EXPECT_EQ(Physics::OverlapSphereWithTag(Vec3(0), 1, "Player"),
              std::vector<Collider*>{g.GetComponent<Collider>()});
    // This sphere reaches down to x = 4 while the box ends at 0.5, so a matching tag alone must
    // not be enough.
    EXPECT_TRUE(Physics::OverlapSphereWithTag(Vec3(5, 0, 0), 1, "Player").empty());
}

}  // namespace
}  // namespace vh
