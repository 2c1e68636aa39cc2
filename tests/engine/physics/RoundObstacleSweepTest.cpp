#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace vh {
namespace {

using test::HookLog;

struct RoundObstacleCase {
    const char* name;
    bool sphere;     // a ball, else a standing capsule
    float offset;    // sideways miss of the obstacle's axis (radii sum 1)
    float stepSize;  // length of each move
};

void PrintTo(const RoundObstacleCase& c, std::ostream* os) { *os << c.name; }

// A ball or a standing capsule at `at`, in the player capsule's way.
GameObject& roundObstacle(Engine& engine, const Vec3& at, bool sphere) {
    GameObject& obstacle = engine.createObject("Obstacle");
    obstacle.transform().setPosition(at);
    if (sphere)
        obstacle.AddComponent<SphereCollider>();
    else
        obstacle.AddComponent<CharacterController>();
    return obstacle;
}

class RoundObstacleSweep : public ::testing::TestWithParam<RoundObstacleCase> {};

// Pushed against a round obstacle a move at a time, the capsule ends touching it,
// never inside, and every bump's normal is a unit one from the obstacle to it.
TEST_P(RoundObstacleSweep, EndsTouchingWithAUnitNormalFromTheObstacle) {
    const RoundObstacleCase& c = GetParam();
    Engine engine;
    test::box(engine, "Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    const Vec3 at(2, 1.02f, c.offset);
    GameObject& obstacle = roundObstacle(engine, at, c.sphere);
    GameObject& player = test::capsule(engine, "Player", Vec3(0, 1.02f, 0));
    auto& cc = *player.GetComponent<CharacterController>();
    auto& log = player.AddComponent<HookLog>();

    float nearest = 10;
    for (int i = 0; i < 12; ++i) {
        cc.Move(Vec3(c.stepSize, 0, 0));
        const Vec3 p = player.transform().position();
        nearest = std::min(nearest, std::hypot(p.x - at.x, p.z - at.z));
    }
    EXPECT_GE(nearest, 1.0f - 1e-3f) << "the axes came closer than the two radii";
    EXPECT_LE(nearest, 1.0f + 0.02f) << "it stopped short of the obstacle";

    int bumps = 0;
    for (const ControllerColliderHit& hit : log.bumps) {
        if (hit.gameObject != &obstacle) continue;
        ++bumps;
        EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-3f);
        Vec3 out = hit.point - at;  // level: the capsule's core spans the obstacle's height
        out.y = 0;
        EXPECT_NEAR(glm::length(out), 0.5f, 1e-3f) << "the point lies on the obstacle";
        EXPECT_GT(glm::dot(hit.normal, glm::normalize(out)), 0.99f)
            << "the normal points from the obstacle to the capsule";
    }
    EXPECT_GE(bumps, 1);
}

// A single sweep at a round obstacle beside it stops where the two would touch, or
// up to the sweep's tolerance before, never past it, whatever the angle it comes in at.
TEST_P(RoundObstacleSweep, ASweepStopsAtTheTouchWithinTheTolerance) {
    const RoundObstacleCase& c = GetParam();
    Engine engine;
    const Vec3 at(2, 1.02f, c.offset);
    roundObstacle(engine, at, c.sphere);
    GameObject& player = test::capsule(engine, "Player", Vec3(0, 1.02f, 0));
    engine.frame(TimeState::kFixedStep);
    PhysicsWorld& world = engine.system<PhysicsWorld>();
    const Vec3 from(0, 1.02f, 0), delta(1.5f, 0, 0);
    PhysicsWorld::SweepHit hit;
    ASSERT_TRUE(
        world.sweepCapsule(*player.GetComponent<CharacterController>(), from, from + delta, hit));
    const float touch = at.x - std::sqrt(1 - c.offset * c.offset);  // radii sum 1
    const float stop = hit.fraction * delta.x;
    EXPECT_LE(stop, touch + 2e-6f) << "it went past the touch";
    EXPECT_GE(stop, touch - 2e-4f) << "it stopped short by more than the tolerance";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundObstacleSweep,
    ::testing::Values(RoundObstacleCase{"CapsuleHeadOn", false, 0, 0.3f},
                      RoundObstacleCase{"CapsuleOffCentre", false, 0.45f, 0.3f},
                      RoundObstacleCase{"CapsuleLongMoves", false, 0.2f, 0.7f},
                      RoundObstacleCase{"SphereHeadOn", true, 0, 0.3f},
                      RoundObstacleCase{"SphereOffCentre", true, 0.45f, 0.3f}),
    [](const ::testing::TestParamInfo<RoundObstacleCase>& info) { return info.param.name; });

struct PassByCase {
    const char* name;
    float miss;  // level distance of the two axes as they pass (radii sum 1)
    bool bumps;
};

void PrintTo(const PassByCase& c, std::ostream* os) { *os << c.name; }

class RoundObstaclePassBy : public ::testing::TestWithParam<PassByCase> {};

// Walking past a standing capsule: a path that stays clear of it by even a hair
// runs straight on, one that grazes it bumps and is turned aside.
TEST_P(RoundObstaclePassBy, BumpsOnlyWhenThePathReachesIt) {
    const PassByCase& c = GetParam();
    Engine engine;
    test::box(engine, "Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    GameObject& obstacle = roundObstacle(engine, Vec3(2, 1.02f, c.miss), false);
    GameObject& player = test::capsule(engine, "Player", Vec3(0, 1.02f, 0));
    auto& cc = *player.GetComponent<CharacterController>();
    auto& log = player.AddComponent<HookLog>();
    for (int i = 0; i < 16; ++i) cc.Move(Vec3(0.3f, 0, 0));

    bool bumped = false;
    for (const ControllerColliderHit& hit : log.bumps) bumped |= hit.gameObject == &obstacle;
    EXPECT_EQ(bumped, c.bumps);
    const Vec3 p = player.transform().position();
    if (c.bumps) {
        EXPECT_LT(p.z, -1e-3f) << "turned aside, away from the obstacle";
    } else {
        EXPECT_EQ(p.z, 0.0f);
        EXPECT_NEAR(p.x, 16 * 0.3f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundObstaclePassBy,
                         ::testing::Values(PassByCase{"Grazing", 0.995f, true},
                                           PassByCase{"JustClear", 1.0005f, false},
                                           PassByCase{"WithinAStepOfIt", 1.005f, false},
                                           PassByCase{"WellClear", 1.05f, false}),
                         [](const ::testing::TestParamInfo<PassByCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace vh
