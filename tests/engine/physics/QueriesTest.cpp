/*
 * Checks Raycast, Linecast, RaycastAll and OverlapSphere against distances worked out by hand and,
 * for overlaps, against an exact test of the whole scene. Scenes are built in the fixture's engine
 * and asked through static Physics calls, which take no engine argument. Freshly made objects can
 * be queried straight away. A transform written after a step stays unseen until the next fixed
 * step, whereas a capsule's Move and SetActive(false) show at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace vh {
namespace {

// GoogleTest builds a new fixture for every test, so each one has an Engine of its own and no
// colliders left over from another.
class Queries : public ::testing::Test {
protected:
    Engine engine;
};

// The last argument of the box helper is the full size, so a size of 2 centred at z = 10 puts the
// near face at 9. The normal faces back along the ray, hence z = -1.
TEST_F(Queries, RaycastHitsTheNearestFaceAndMissesBeyondMaxDistance) {
    test::box(engine, "Near", Vec3(0, 0, 10), Vec3(2));
    test::box(engine, "Far", Vec3(0, 0, 20), Vec3(2));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), vmath::kForward, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Near");
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4);
    EXPECT_NEAR(hit.point.z, 9.0f, 1e-4);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5);
    EXPECT_EQ(hit.transform(), &hit.collider->transform());
    EXPECT_FALSE(Physics::Raycast(Vec3(0), -vmath::kForward, hit));
    // The limit of 8.9 ends the ray 0.1 short of the face at 9.
    EXPECT_FALSE(Physics::Raycast(Vec3(0), vmath::kForward, hit, 8.9f));
}

TEST_F(Queries, TargetAt101UnitsIsNotHitWithin100) {
    test::box(engine, "Target", Vec3(101.5f, 0, 0), Vec3(1));  // face at x = 101
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vec3(0), vmath::kRight, hit, 100));
    EXPECT_TRUE(Physics::Raycast(Vec3(0), vmath::kRight, hit, 101.5f));
    EXPECT_NEAR(hit.distance, 101.0f, 1e-3);
    // Seven times the unit direction with no limit given: only the hit itself is checked here, not
    // how the distance is scaled.
    EXPECT_TRUE(Physics::Raycast(Vec3(0), vmath::kRight * 7.0f, hit))
        << "direction need not be unit length";
}

// Every expected distance differs from what a bounds box would give, so a query that stopped at
// the bounds would fail.
TEST_F(Queries, ShapesAreHitExactly) {
    GameObject& s = engine.createObject("Ball");
    s.transform().setPosition(Vec3(0, 0, 10));
    s.AddComponent<SphereCollider>().radius = 1;
    GameObject& c = engine.createObject("Pole");
    c.transform().setPosition(Vec3(5, 0, 10));
    c.AddComponent<CapsuleCollider>();  // radius 0.5, from y = -1 to 1
    GameObject& turned = test::box(engine, "Turned", Vec3(-5, 0, 10), Vec3(2));
    turned.transform().setEulerAngles(Vec3(0, 45, 0));

    RaycastHit hit;
    // Half a unit off the centre of a ball of radius 1, the surface lies sqrt(1 - 0.25) = 0.866
    // before the centre, so the hit is at 9.134.
    ASSERT_TRUE(Physics::Raycast(Vec3(0.5f, 0, 0), vmath::kForward, hit));
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(0.75f), 1e-4);
    EXPECT_FALSE(Physics::Raycast(Vec3(1.01f, 0, 0), vmath::kForward, hit, 20))
        << "passes beside the ball";
    // The cap's centre is at y = 0.5, so the ray at 0.7 passes 0.2 above it and meets the cap
    // sqrt(0.25 - 0.04) = 0.458 before the axis, at 9.542.
    ASSERT_TRUE(Physics::Raycast(Vec3(5, 0.7f, 0), vmath::kForward, hit));  // into the top cap
    EXPECT_EQ(hit.collider->gameObject().name, "Pole");
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(0.25f - 0.04f), 1e-4);
    // A box with half size 1 turned by 45 degrees points an edge at the ray, sqrt(2) = 1.414 from
    // its centre, so the hit is at 8.586.
    ASSERT_TRUE(Physics::Raycast(Vec3(-5, 0, 0), vmath::kForward, hit));
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-4) << "the corner of the turned box";
    EXPECT_FALSE(Physics::Raycast(Vec3(0, 0, 10), vmath::kForward, hit, 0.5f))
        << "starts inside the ball";
}

// The zone fills z = 1.5 to 2.5 in front of the wall, which fills 4 to 6 on layer 3. A ray reaches
// the wall first only when the trigger setting or the mask takes the zone out.
TEST_F(Queries, LayerMasksAndTriggers) {
    GameObject& wall = test::box(engine, "Wall", Vec3(0, 0, 5), Vec3(2));
    wall.layer = 3;
    test::box(engine, "Zone", Vec3(0, 0, 2), Vec3(2, 2, 1), true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), vmath::kForward, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Zone") << "triggers are seen by default";
    ASSERT_TRUE(Physics::Raycast(Vec3(0), vmath::kForward, hit, Physics::Infinity,
                                 Physics::AllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name, "Wall");
    // Bit 3 is the only one set, so the ray passes through the zone although triggers are still
    // seen.
    EXPECT_TRUE(Physics::Raycast(Vec3(0), vmath::kForward, hit, 100, 1u << 3));
    EXPECT_EQ(hit.collider->gameObject().name, "Wall");
    // With bits 3 and 0 cleared neither object is left to hit, since the zone keeps the default
    // layer 0.
    EXPECT_FALSE(Physics::Raycast(Vec3(0), vmath::kForward, hit, 100, ~(1u << 3) & ~1u));

    EXPECT_TRUE(Physics::Linecast(Vec3(0), Vec3(0, 0, 10), hit, 1u << 3));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4);
    // The end point limits the line: 3.9 falls short of the wall's face at 4.
    EXPECT_FALSE(Physics::Linecast(Vec3(0), Vec3(0, 0, 3.9f), 1u << 3));

    // Hits are expected nearest first, the zone at 1.5 before the wall at 4.
    auto all = Physics::RaycastAll(Vec3(0), vmath::kForward);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->gameObject().name, "Zone");
    EXPECT_EQ(all[1].collider->gameObject().name, "Wall");

    // The sphere spans z = 2.5 to 4.5: it just touches the back of the zone and reaches into the
    // wall. The mask or the trigger setting leaves the wall alone, and without either both are
    // counted.
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0, 0, 3.5f), 1, 1u << 3).size(), 1u);
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0, 0, 3.5f), 1, Physics::AllLayers,
                                     QueryTriggerInteraction::Ignore)
                  .size(),
              1u);
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0, 0, 3.5f), 1).size(), 2u);
}

struct OverlapCase {
    const char* what;
    Vec3 center;
    float radius;
    // Whether the query should find anything at all; which collider it finds is not compared.
    bool touches;
};

// From x = 3 a radius of 2 ends exactly on the face at 1. From (2, 2) the nearest edge, at (1, 1),
// is sqrt(2) = 1.414 away, so 1.3 misses it although the two bounds boxes overlap. The ball's far
// side is at x = 11, which a radius of 2 from 13 just reaches.
TEST_F(Queries, SphereOverlapCountsTouchingNotOutside) {
    test::box(engine, "Box", Vec3(0), Vec3(2));  // faces at +-1
    GameObject& ball = engine.createObject("Ball");
    ball.transform().setPosition(Vec3(10, 0, 0));
    ball.AddComponent<SphereCollider>().radius = 1;
    const OverlapCase cases[] = {
        {"touching a face", Vec3(3, 0, 0), 2.0f, true},
        {"just short of a face", Vec3(3, 0, 0), 1.99f, false},
        {"inside", Vec3(0.2f, 0, 0), 0.1f, true},
        {"touching an edge", Vec3(2, 2, 0), std::sqrt(2.0f), true},
        {"off an edge, within the bounds box", Vec3(2, 2, 0), 1.3f, false},
        {"touching the ball", Vec3(13, 0, 0), 2.0f, true},
        {"short of the ball", Vec3(13, 0, 0), 1.98f, false},
    };
    for (const auto& c : cases) {
        auto found = Physics::OverlapSphere(c.center, c.radius);
        EXPECT_EQ(!found.empty(), c.touches) << c.what;
    }
    // Spans x = 0 to 10 and so reaches both shapes: a query must gather them all, not stop at the
    // first.
    EXPECT_EQ(Physics::OverlapSphere(Vec3(5, 0, 0), 5.0f).size(), 2u);
}

// The overlap scan keeps its own packed copy of every shape: after removals and
// layer changes it must still agree, collider for collider, with the
// exact shape test applied to every collider in the world.
TEST_F(Queries, SphereOverlapAgreesWithTheExactTestAfterRemovalsAndLayerChanges) {
    // A fixed seed keeps the scene and the queries the same from run to run, so a failing query
    // number can be looked up again.
    std::mt19937 rng(7);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    std::vector<Collider*> colliders;
    for (int i = 0; i < 120; ++i) {
        GameObject& g = engine.createObject("Shape");
        g.transform().setPosition(Vec3(uniform(-10, 10), uniform(-3, 3), uniform(-10, 10)));
        if (i % 3 == 1)
            g.transform().setRotation(
                glm::angleAxis(uniform(0.1f, 3.0f), glm::normalize(Vec3(1, 2, 3))));
        // Layer 40 has no bit in a 32-bit mask, so these shapes must not be found even with
        // AllLayers.
        g.layer = i % 7 == 0 ? 40 : i % 5;
        Collider* c = nullptr;
        switch (i % 4) {
            case 0:
            case 1: {
                auto& box = g.AddComponent<BoxCollider>();
                box.size = Vec3(uniform(0.2f, 3), 1, 2);
                c = &box;
                break;
            }
            case 2:
                c = &g.AddComponent<SphereCollider>();
                break;
            default:
                c = &g.AddComponent<CapsuleCollider>();
                break;
        }
        c->isTrigger = i % 6 == 0;
        colliders.push_back(c);
    }
    // The shapes are taken in by a step first, so the removals and layer changes below act on
    // entries that already exist.
    engine.frame(TimeState::kFixedStep);
    for (int i = 0; i < 120; i += 9) engine.Destroy(colliders[i]->gameObject());
    // Layer 3 is the one the masked queries ask for. Shape 70 started on layer 40, out of reach of
    // every mask, and must now be found.
    for (int i = 4; i < 120; i += 11) colliders[i]->gameObject().layer = 3;
    engine.frame(TimeState::kFixedStep);
    // Leaves out the multiples of 9 destroyed above, so no pointer to a destroyed collider is
    // followed below.
    std::vector<Collider*> alive;
    for (int i = 0; i < 120; ++i)
        if (i % 9 != 0) alive.push_back(colliders[i]);

    for (int q = 0; q < 200; ++q) {
        const Vec3 centre(uniform(-12, 12), uniform(-4, 4), uniform(-12, 12));
        const float radius = uniform(0, 6);
        const std::uint32_t mask = q % 4 == 0 ? (1u << 3) : Physics::AllLayers;
        const bool triggers = q % 3 != 0;
        std::vector<Collider*> expected;
        for (Collider* c : alive) {
            const int layer = c->gameObject().layer;
            // The range check has to come before the shift: shifting a 32-bit value by 40 is
            // undefined.
            if (layer < 0 || layer >= 32 || !(mask & (1u << layer)) || (c->isTrigger && !triggers))
                continue;
            if (c->currentGeometry().touchesSphere(centre, radius)) expected.push_back(c);
        }
        const auto interaction =
            triggers ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore;
        auto found = Physics::OverlapSphere(centre, radius, mask, interaction);
        // The order of the results is not part of the check. Sorting both lists compares them as
        // sets, yet a collider reported twice still fails.
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << "query " << q;
    }
}

TEST_F(Queries, MovedObjectsAreSeenAfterTheStep) {
    GameObject& b = test::box(engine, "Box", Vec3(0, 0, 5), Vec3(2));
    engine.frame(TimeState::kFixedStep);
    // Only the transform changes here; the ray keeps hitting the old front face at 4 until a step
    // carries the move over, then the new one at 49.
    b.transform().setPosition(Vec3(0, 0, 50));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), vmath::kForward, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-4) << "before the step: where it was";
    engine.frame(TimeState::kFixedStep);
    ASSERT_TRUE(Physics::Raycast(Vec3(0), vmath::kForward, hit));
    EXPECT_NEAR(hit.distance, 49, 1e-4);
    b.SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vec3(0), vmath::kForward, hit)) << "gone at once";
}

// A movement capsule is where Move left it for every query at once, before the
// step: those that walk the grid and those that ask Bullet's broadphase.
TEST_F(Queries, ACapsuleMovedByMoveIsHitWhereItWentBeforeTheStep) {
    GameObject& player = test::capsule(engine, "Player", Vec3(0, 1, 0));
    engine.frame(TimeState::kFixedStep);
    player.GetComponent<CharacterController>()->Move(Vec3(10, 0, 0));
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vec3(0, 1, -5), vmath::kForward, hit)) << "no longer here";
    EXPECT_TRUE(Physics::RaycastAll(Vec3(0, 1, -5), vmath::kForward).empty());
    // The ray starts 5 before the capsule's axis and the radius is 0.5, so the hit is at 4.5.
    ASSERT_TRUE(Physics::Raycast(Vec3(10, 1, -5), vmath::kForward, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4);
    const std::vector<RaycastHit> all = Physics::RaycastAll(Vec3(10, 1, -5), vmath::kForward);
    // Exactly one hit: the moved capsule must not be reported twice.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_NEAR(all[0].distance, 4.5f, 1e-4);
}

// Colliders whose transforms did not change keep their pose between steps; a
// move of a parent or a new size must still be seen.
TEST_F(Queries, ParentMovesAndNewSizesAreSeenAtTheNextStep) {
    GameObject& parent = engine.createObject("Parent");
    GameObject& b = test::box(engine, "Box", Vec3(0, 0, 10), Vec3(2));
    b.transform().SetParent(&parent.transform());
    engine.frame(TimeState::kFixedStep);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), vmath::kForward, hit));
    EXPECT_NEAR(hit.distance, 9, 1e-4);
    // The box keeps its local position of z = 10 and only its parent moves, so it ends at z = 30
    // with its front at 29.
    parent.transform().setPosition(Vec3(0, 0, 20));
    engine.frame(TimeState::kFixedStep);
    ASSERT_TRUE(Physics::Raycast(Vec3(0), vmath::kForward, hit));
    EXPECT_NEAR(hit.distance, 29, 1e-4) << "moved with its parent";
    // No transform changes this time. Half of 6 is 3, which brings the front from 29 to 27.
    b.GetComponent<BoxCollider>()->size = Vec3(6);
    engine.frame(TimeState::kFixedStep);
    ASSERT_TRUE(Physics::Raycast(Vec3(0), vmath::kForward, hit));
    EXPECT_NEAR(hit.distance, 27, 1e-4) << "grown where it stands";
}

TEST_F(Queries, ScaleApplies) {
    GameObject& b = test::box(engine, "Box", Vec3(0, 0, 10), Vec3(1));
    b.transform().setLocalScale(Vec3(1, 1, 4));
    // Carries the new scale to the queries without running a step. A depth of 1 scaled by 4
    // reaches 2 either side of z = 10, hence the front at 8 and, as extents are half sizes, 2
    // below.
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), vmath::kForward, hit));
    EXPECT_NEAR(hit.distance, 8, 1e-4);
    EXPECT_NEAR(hit.collider->bounds().extents.z, 2, 1e-5);
}

}  // namespace
}  // namespace vh
