// The exact shape tests behind trigger overlaps and the movement capsule's sweep.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeOverlap.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace vh {
namespace {

ColliderGeometry box(Vec3 centre, Vec3 half, Quat turn = Quat(1, 0, 0, 0)) {
    ColliderGeometry g;
    g.position = centre;
    g.halfExtents = half;
    g.rotation = turn;
    return g;
}
ColliderGeometry sphere(Vec3 centre, float r) {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Sphere;
    g.position = centre;
    g.radius = r;
    return g;
}
ColliderGeometry capsule(Vec3 centre, float r, float halfCore, Quat turn = Quat(1, 0, 0, 0)) {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Capsule;
    g.position = centre;
    g.radius = r;
    g.halfHeight = halfCore;
    g.rotation = turn;
    return g;
}

struct TouchCase {
    const char* what;
    ColliderGeometry a, b;
    bool touch;
};

TEST(ShapeTests, TouchingCountsAndANearMissDoesNot) {
    const Quat yaw45 = vmath::euler(Vec3(0, 45, 0)), tilt = vmath::euler(Vec3(30, 20, 10));
    const TouchCase cases[] = {
        {"boxes face to face", box(Vec3(0), Vec3(1)), box(Vec3(2, 0, 0), Vec3(1)), true},
        {"boxes apart", box(Vec3(0), Vec3(1)), box(Vec3(2.01f, 0, 0), Vec3(1)), false},
        // A box turned 45 degrees reaches sqrt(2) along x.
        {"turned box corner in", box(Vec3(0), Vec3(1)), box(Vec3(2.4f, 0, 0), Vec3(1), yaw45),
         true},
        {"turned box corner short", box(Vec3(0), Vec3(1)), box(Vec3(2.45f, 0, 0), Vec3(1), yaw45),
         false},
        // A corner edge upright against one lying along z: only an edge pair separates them.
        {"crossed edges", box(Vec3(0), Vec3(1), yaw45),
         box(Vec3(2.8f, 0, 0), Vec3(1), vmath::euler(Vec3(0, 0, 45))), true},
        {"crossed edges apart", box(Vec3(0), Vec3(1), yaw45),
         box(Vec3(2.86f, 0, 0), Vec3(1), vmath::euler(Vec3(0, 0, 45))), false},
        {"sphere on a face", box(Vec3(0), Vec3(1)), sphere(Vec3(0, 1.5f, 0), 0.5f), true},
        {"sphere off a corner", box(Vec3(0), Vec3(1)), sphere(Vec3(1.4f, 1.4f, 0), 0.5f), false},
        {"upright capsule beside a box", box(Vec3(0), Vec3(1)), capsule(Vec3(1.5f, 2, 0), 0.5f, 1),
         true},
        {"upright capsule above a box", box(Vec3(0), Vec3(1)), capsule(Vec3(0, 2.6f, 0), 0.5f, 1),
         false},
        {"lying capsule through a tilted box", box(Vec3(0), Vec3(1), tilt),
         capsule(Vec3(0, 0.5f, 0), 0.3f, 2, vmath::euler(Vec3(0, 0, 90))), true},
        {"lying capsule high over a tilted box", box(Vec3(0), Vec3(1), tilt),
         capsule(Vec3(0, 2.1f, 0), 0.3f, 2, vmath::euler(Vec3(0, 0, 90))), false},
        {"crossed capsules", capsule(Vec3(0), 0.2f, 1, vmath::euler(Vec3(90, 0, 0))),
         capsule(Vec3(0, 0, 0.3f), 0.2f, 1, vmath::euler(Vec3(0, 0, 90))), true},
        {"capsule and sphere apart", capsule(Vec3(0), 0.5f, 1), sphere(Vec3(0, 2.6f, 0), 0.5f),
         false},
    };
    for (const TouchCase& c : cases) {
        EXPECT_EQ(shapesTouch(c.a, c.b), c.touch) << c.what;
        EXPECT_EQ(shapesTouch(c.b, c.a), c.touch) << c.what << " (swapped)";
    }
}

// The shortcut for upright segments must give what the general closest points
// give, bit for bit: where a capsule stops in a crowd would move otherwise.
// Parallel segments leave the general one a choice along their overlap that
// rounding makes; the shortcut has to make the same.
TEST(ShapeTests, UprightSegmentsGiveTheGeneralAnswerToTheBit) {
    std::mt19937 rng(3);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    for (int n = 0; n < 2000; ++n) {
        const Vec3 p0(uniform(-30, 30), uniform(-2, 3), uniform(-20, 20));
        const Vec3 q0 = n % 4 == 0 ? p0 + Vec3(0, uniform(-2, 2), 0)  // one above the other
                                   : p0 + Vec3(uniform(-2, 2), uniform(-2, 2), uniform(-2, 2));
        // Lengths of a movement capsule's core, of none (a sphere) and any others.
        auto length = [&](int kind) { return kind == 0 ? 0.0f : kind == 1 ? 1.0f : uniform(0, 4); };
        const Vec3 p1 = p0 + Vec3(0, length(n % 3), 0);
        const Vec3 q1 = q0 + Vec3(0, length((n / 3) % 3), 0);
        Vec3 onP, onQ, generalP, generalQ;
        const float d = uprightSegmentDistance(p0, p1, q0, q1, onP, onQ);
        EXPECT_EQ(d, segmentSegmentDistance(p0, p1, q0, q1, generalP, generalQ)) << n;
        EXPECT_EQ(onP, generalP) << n;
        EXPECT_EQ(onQ, generalQ) << n;
    }
}

TEST(ShapeTests, SegmentToBoxDistanceAndClosestPoints) {
    Vec3 onSegment, onBox;
    // Upright, beside a face.
    EXPECT_NEAR(
        segmentBoxDistance(Vec3(3, -5, 0), Vec3(3, 5, 0), box(Vec3(0), Vec3(1)), onSegment, onBox),
        2, 1e-5f);
    EXPECT_NEAR(onBox.x, 1, 1e-5f);
    // Slanted past a turned box's corner: the search finds the nearest point.
    const ColliderGeometry turned = box(Vec3(0), Vec3(1), vmath::euler(Vec3(0, 45, 0)));
    const float d = segmentBoxDistance(Vec3(3, -1, -3), Vec3(3, 1, 3), turned, onSegment, onBox);
    EXPECT_NEAR(d, 3 - std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(onBox.x, std::sqrt(2.0f), 1e-3f);
    // Through the box.
    EXPECT_EQ(segmentBoxDistance(Vec3(-3, 0, 0), Vec3(3, 0, 0), turned, onSegment, onBox), 0);
    // Against a fine walk along the segment, for boxes turned every way.
    const ColliderGeometry tilted =
        box(Vec3(0.5f, 0, 0), Vec3(1, 0.5f, 2), vmath::euler(Vec3(30, 20, 10)));
    const Quat inverse = glm::inverse(tilted.rotation);
    for (int k = 0; k < 20; ++k) {
        const float a = 0.3f * static_cast<float>(k);
        const Vec3 p(3 * std::cos(a), 2 * std::sin(2 * a), 3 * std::sin(a)),
            q(-2 * std::sin(a), 2.5f, std::cos(3 * a));
        float walked = 1e9f;
        for (int i = 0; i <= 2000; ++i) {
            const Vec3 local =
                inverse * (glm::mix(p, q, static_cast<float>(i) / 2000) - tilted.position);
            walked = std::min(walked, glm::length(local - glm::clamp(local, -tilted.halfExtents,
                                                                     tilted.halfExtents)));
        }
        EXPECT_NEAR(segmentBoxDistance(p, q, tilted, onSegment, onBox), walked, 2e-3f)
            << "case " << k;
        EXPECT_NEAR(glm::length(onSegment - onBox), walked, 2e-3f) << "case " << k;
    }
}

// The movement capsule (radius 0.5, 2 tall) swept at shapes of every kind.
class CapsuleSweep : public ::testing::Test {
protected:
    Engine engine;
    GameObject& floor = test::box(engine, "Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    GameObject& player = test::capsule(engine, "Player", Vec3(0, 1.02f, 0));
    CharacterController& cc = *player.GetComponent<CharacterController>();

    float walkX(int steps = 60) {
        for (int i = 0; i < steps; ++i) cc.Move(Vec3(0.1f, -0.05f, 0));
        return player.transform().position().x;
    }
};

TEST_F(CapsuleSweep, StopsAtATurnedBoxCorner) {
    test::box(engine, "Post", Vec3(3, 1, 0), Vec3(1, 2, 1))
        .transform()
        .setRotation(vmath::euler(Vec3(0, 45, 0)));
    EXPECT_NEAR(walkX(), 3 - std::sqrt(0.5f) - 0.5f, 0.02f);
}

TEST_F(CapsuleSweep, StopsAtASphereAndAnotherCapsule) {
    GameObject& ball = engine.createObject("Ball");
    ball.transform().setPosition(Vec3(3, 1, 0));
    ball.AddComponent<SphereCollider>().radius = 0.5f;
    EXPECT_NEAR(walkX(), 2, 0.02f);
    ball.SetActive(false);
    test::capsule(engine, "Other", Vec3(5, 1.02f, 0));
    EXPECT_NEAR(walkX(), 4, 0.02f);
}

// Cells 64 apart share the grid's buckets: shapes there must neither stop the
// capsule nor turn up in a small overlap here.
TEST_F(CapsuleSweep, ShapesInCellsThatShareABucketStayWhereTheyAre) {
    for (const Vec3 far : {Vec3(131, 1, 0), Vec3(3, 1, 128), Vec3(131, 1, -128)})
        test::box(engine, "Far", far, Vec3(1, 2, 1));
    engine.frame(TimeState::kFixedStep);
    EXPECT_TRUE(Physics::OverlapSphere(Vec3(3, 1, 0), 0.8f).empty());
    EXPECT_NEAR(walkX(30), 3, 0.02f);  // nothing in the way
    test::box(engine, "Post", Vec3(4.5f, 1, 0), Vec3(1, 2, 1));
    EXPECT_NEAR(walkX(), 3.5f, 0.02f);
    EXPECT_EQ(Physics::OverlapSphere(Vec3(131, 1, 0), 0.8f).size(), 1u);
}

TEST_F(CapsuleSweep, StartingInsideTheFloorItIsHeldNotDropped) {
    player.transform().setPosition(Vec3(0, 0.5f, 0));  // the lower end in the floor
    cc.Move(Vec3(0, -0.1f, 0));
    EXPECT_GE(player.transform().position().y, 0.5f - 1e-4f);
    EXPECT_TRUE(cc.isGrounded());
}

// A sweep within a Move reads the solids the move gathered; a sweep on its own asks
// the grid and the general shape code (which hands upright capsules and balls to
// the same quick case). Both must find the same hit to the bit, in a crowd standing
// apart, touching and sunk into the capsule, at every height, moving every way.
TEST(CapsuleSweeps, GatheredForAMoveOrNotTheyFindTheSameHit) {
    Engine engine;
    std::mt19937 rng(11);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    GameObject& player = test::capsule(engine, "Player", Vec3(0, 1, 0));
    CharacterController& cc = *player.GetComponent<CharacterController>();
    for (int i = 0; i < 150; ++i) {
        GameObject& g = engine.createObject("Other");
        g.transform().setPosition(Vec3(uniform(-12, 12), uniform(-1.5f, 3.5f), uniform(-12, 12)));
        if (i % 3 == 0) {
            g.AddComponent<SphereCollider>().radius = uniform(0.1f, 0.8f);
        } else if (i % 3 == 1) {
            auto& c = g.AddComponent<CharacterController>();
            c.radius = uniform(0.2f, 0.6f);
            c.height = uniform(1.2f, 2.2f);
        } else {
            auto& c = g.AddComponent<CapsuleCollider>();
            c.radius = uniform(0.2f, 0.6f);
            if (i % 6 == 5) g.transform().setRotation(vmath::euler(Vec3(uniform(5, 80), 0, 0)));
        }
    }
    engine.frame(TimeState::kFixedStep);
    PhysicsWorld& world = engine.system<PhysicsWorld>();
    int hits = 0, sunk = 0;
    for (int q = 0; q < 2000; ++q) {
        const Vec3 from(uniform(-11, 11), uniform(-0.5f, 2.5f), uniform(-11, 11));
        Vec3 delta(uniform(-1, 1), uniform(-0.6f, 0.6f), uniform(-1, 1));
        if (q % 3 == 0) delta.y = 0;                         // level, as a slide
        if (q % 7 == 0) delta = Vec3(0, delta.y - 0.3f, 0);  // straight down, as a settle
        PhysicsWorld::SweepHit alone, gathered;
        const bool found = world.sweepCapsule(cc, from, from + delta, alone);
        world.beginMove(cc, from, glm::length(delta));
        const bool foundInMove = world.sweepCapsule(cc, from, from + delta, gathered);
        world.endMove();
        ASSERT_EQ(foundInMove, found) << "sweep " << q;
        if (!found) continue;
        ++hits;
        EXPECT_EQ(gathered.fraction, alone.fraction) << "sweep " << q;
        // Starting inside two shapes, either may be named: the two look in another order.
        if (alone.fraction == 0) {
            ++sunk;
            continue;
        }
        EXPECT_EQ(gathered.collider, alone.collider) << "sweep " << q;
        EXPECT_EQ(gathered.normal, alone.normal) << "sweep " << q;
        EXPECT_EQ(gathered.point, alone.point) << "sweep " << q;
    }
    // The case set reaches every branch: misses, hits on the way, starts sunk in.
    EXPECT_GT(hits - sunk, 150);
    EXPECT_GT(sunk, 50);
    EXPECT_LT(hits, 1500);
}

}  // namespace
}  // namespace vh

namespace vh {
namespace {

// Ray casts walk the grid's cells nearest first: the nearest hit must be the one a
// test of every collider finds, for rays long and short, along the axes, from
// outside the filed area, through bodies and past triggers.
TEST(GridRays, FindTheNearestHitOfAllColliders) {
    Engine engine;
    std::mt19937 rng(5);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    std::vector<Collider*> colliders;
    test::box(engine, "Floor", Vec3(0, -0.5f, 0), Vec3(60, 1, 40));
    for (int i = 0; i < 150; ++i) {
        GameObject& g = engine.createObject("Shape");
        g.transform().setPosition(Vec3(uniform(-25, 25), uniform(0, 4), uniform(-15, 15)));
        if (i % 4 == 1)
            g.transform().setRotation(
                glm::angleAxis(uniform(0.1f, 3.0f), glm::normalize(Vec3(1, 2, 3))));
        Collider* c = nullptr;
        if (i % 3 == 0) {
            auto& s = g.AddComponent<SphereCollider>();
            s.radius = uniform(0.2f, 1.5f);
            c = &s;
        } else {
            auto& b = g.AddComponent<BoxCollider>();
            b.size = Vec3(uniform(0.2f, 5), uniform(0.2f, 3), uniform(0.2f, 5));
            c = &b;
        }
        c->isTrigger = i % 7 == 0;
        if (i % 25 == 3) g.AddComponent<Rigidbody>().isKinematic = true;
        colliders.push_back(c);
    }
    engine.frame(TimeState::kFixedStep);
    for (const auto& o : engine.objects())
        if (auto* c = o->GetComponent<Collider>(); c && o->name == "Floor") colliders.push_back(c);

    for (int q = 0; q < 400; ++q) {
        Vec3 origin(uniform(-40, 40), uniform(-1, 6), uniform(-30, 30));
        Vec3 dir = glm::normalize(Vec3(uniform(-1, 1), uniform(-0.3f, 0.3f), uniform(-1, 1)));
        if (q % 10 == 0) dir = Vec3(q % 20 ? 1.0f : -1.0f, 0, 0);  // along the axes
        if (q % 10 == 1) dir = Vec3(0, -1, 0);
        const float reach = q % 3 ? 100.0f : uniform(0.5f, 10);
        const bool triggers = q % 2 == 0;
        float expected = 1e9f;
        for (Collider* c : colliders) {
            if (c->isTrigger && !triggers) continue;
            float t;
            Vec3 n;
            if (c->currentGeometry().raycast(origin, dir, reach, t, n))
                expected = std::min(expected, t);
        }
        RaycastHit hit;
        const bool found = Physics::Raycast(
            origin, dir, hit, reach, Physics::AllLayers,
            triggers ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore);
        EXPECT_EQ(found, expected < 1e9f) << "ray " << q;
        if (found) {
            EXPECT_NEAR(hit.distance, expected, 1e-4f) << "ray " << q;
        }
    }
}

}  // namespace
}  // namespace vh
