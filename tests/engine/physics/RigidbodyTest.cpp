/*
 * Runs a crate with a Rigidbody over a static floor and checks how it falls, lands, takes forces,
 * obeys its constraints and sleeps. Tests write the body's settings or the crate's transform,
 * advance the engine by one fixed step or by some seconds, and read the result back from the
 * transform and velocity(). Landings are read from the HookLog on either object. AddForce with
 * Impulse or VelocityChange shows in the velocity at once, while Acceleration needs a step to act.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace vh {
namespace {

using test::HookLog;

// A floor whose top is y = 0 and a 1-unit crate above it.
class Bodies : public ::testing::Test {
protected:
    // Members are built in the order they are declared: the engine must come before the objects
    // made in it, and the crate before its components.
    Engine engine;
    GameObject& floor = test::box(engine, "Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    // The crate's centre starts at y = 5 and comes to rest at 0.5, half its size above the floor.
    GameObject& crate = test::box(engine, "Crate", Vec3(0, 5, 0), Vec3(1));
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    HookLog& crateLog = crate.AddComponent<HookLog>();
    HookLog& floorLog = floor.AddComponent<HookLog>();
};

TEST_F(Bodies, FallsUnderGravityAndLandsOnce) {
    engine.runSeconds(0.5);
    // Free fall for 0.5 s: 9.81 / 2 * 0.25 = 1.23 units (discrete steps land a little under).
    EXPECT_NEAR(crate.transform().position().y, 5 - 1.23f, 0.08f);
    EXPECT_LT(body.velocity().y, -4.0f);
    // The 4.5 unit drop takes about sqrt(2 * 4.5 / 9.81) = 0.96 s, which leaves some two seconds
    // to settle.
    engine.runSeconds(2.5);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(body.velocity().y, 0, 0.05f);
    // One landing is one event on each side; lying on the floor afterwards must add no more.
    EXPECT_EQ(crateLog.count("Collision:Floor"), 1);
    EXPECT_EQ(floorLog.count("Collision:Crate"), 1);
    ASSERT_EQ(crateLog.collisions.size(), 1u);
    const Collision& hit = crateLog.collisions[0];
    EXPECT_GT(hit.normal.y, 0.9f) << "from the floor towards the crate";
    EXPECT_LT(hit.relativeVelocity.y, -3.0f);
    // Each side is told of the other's body: the floor has none, so the crate gets null and the
    // floor gets the crate's.
    EXPECT_EQ(hit.rigidbody.get(), nullptr);
    EXPECT_EQ(floorLog.collisions[0].rigidbody.get(), &body);
}

TEST_F(Bodies, KinematicAndGravityFreeBodiesStay) {
    body.isKinematic = true;
    engine.runSeconds(0.5);
    EXPECT_FLOAT_EQ(crate.transform().position().y, 5);
    body.AddForce(Vec3(0, 100, 0), ForceMode::Impulse);
    engine.runSeconds(0.2);
    EXPECT_FLOAT_EQ(crate.transform().position().y, 5) << "forces do not move a kinematic body";

    // With gravity off as well, any trace of the impulse given while kinematic would show as a
    // drift away from y = 5.
    body.isKinematic = false;
    body.useGravity = false;
    engine.runSeconds(0.5);
    EXPECT_NEAR(crate.transform().position().y, 5, 1e-4);
}

TEST_F(Bodies, ForcesAndVelocityChanges) {
    body.useGravity = false;
    body.mass = 2;
    engine.frame(TimeState::kFixedStep);
    body.AddForce(Vec3(4, 0, 0), ForceMode::Impulse);  // 2 units/s for a 2 kg crate
    EXPECT_NEAR(body.velocity().x, 2, 1e-4);
    // Mass plays no part in this mode: 3 gives 3 units/s, not 1.5, on the 2 kg crate.
    body.AddForce(Vec3(0, 0, 3), ForceMode::VelocityChange);
    EXPECT_NEAR(body.velocity().z, 3, 1e-4);
    // Clears both earlier pushes, so the velocity read below comes from the acceleration alone.
    body.setVelocity(Vec3(0));
    body.AddForce(Vec3(0, 0, 2), ForceMode::Acceleration);  // applied over one step
    engine.frame(TimeState::kFixedStep);
    EXPECT_NEAR(body.velocity().z, 2 * TimeState::kFixedStep, 1e-4);
}

TEST_F(Bodies, FrozenAxesDoNotMove) {
    // Gravity stays on, so only the frozen y axis holds the crate up, while x is free to cover 1
    // unit/s * 0.5 s = 0.5.
    body.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    body.setVelocity(Vec3(1, 0, 0));
    engine.runSeconds(0.5);
    EXPECT_NEAR(crate.transform().position().y, 5, 1e-4);
    EXPECT_NEAR(crate.transform().position().x, 0.5f, 0.02f);
    // Freezing the axes in mid-motion must also take away the speed the crate still has, not just
    // hold its place.
    body.constraints = RigidbodyConstraints::FreezeAll;
    engine.runSeconds(0.5);
    EXPECT_NEAR(crate.transform().position().x, 0.5f, 0.03f);
    EXPECT_NEAR(glm::length(body.velocity()), 0, 1e-4);
}

TEST_F(Bodies, MovedByCodeAndMovePosition) {
    body.useGravity = false;
    // A transform written by code must move the body too, and not be overwritten by the body's old
    // pose at the step.
    crate.transform().setPosition(Vec3(3, 5, 0));
    engine.frame(TimeState::kFixedStep);
    EXPECT_NEAR(crate.transform().position().x, 3, 1e-4);
    body.MovePosition(Vec3(-3, 4, 0));
    engine.frame(TimeState::kFixedStep);
    EXPECT_NEAR(crate.transform().position().x, -3, 1e-4);
    EXPECT_NEAR(crate.transform().position().y, 4, 1e-4);
    EXPECT_EQ(crate.GetComponent<Collider>()->attachedRigidbody(), &body);
    EXPECT_EQ(floor.GetComponent<Collider>()->attachedRigidbody(), nullptr);
}

TEST_F(Bodies, ChildCollidersRideTheBodyAndRemovingTheBodyLeavesThemStatic) {
    GameObject& handle = engine.createObject("Handle", &crate.transform());
    // The offset is level, so the handle's height equals the crate's, and with a half size of 0.1
    // it hangs clear of the floor at rest.
    handle.transform().setLocalPosition(Vec3(0, 0, 1));
    handle.AddComponent<BoxCollider>().size = Vec3(0.2f);
    engine.frame(TimeState::kFixedStep);
    EXPECT_EQ(handle.GetComponent<Collider>()->attachedRigidbody(), &body);
    engine.runSeconds(3);
    EXPECT_NEAR(handle.transform().position().y, 0.5f, 0.05f) << "carried down with the crate";
    body.setEnabled(false);
    // Checked without a step in between: the link is gone as soon as the body is disabled.
    EXPECT_EQ(handle.GetComponent<Collider>()->attachedRigidbody(), nullptr);
    engine.runSeconds(0.5);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

// A body come to rest sleeps, whichever way it is turned, and wakes when pushed.
TEST_F(Bodies, RestingBodiesSleepAndWakeWhenPushed) {
    for (const float turn : {0.0f, 0.7f, 2.5f}) {
        // The same crate is used for every turn, so its place, rotation and speed are reset after
        // the last push. It drops half a unit onto the floor.
        crate.transform().setPosition(Vec3(0, 1, 0));
        crate.transform().setRotation(glm::angleAxis(turn, Vec3(0, 1, 0)));
        body.setVelocity(Vec3(0));
        engine.runSeconds(4);
        EXPECT_TRUE(body.IsSleeping()) << "turned " << turn;
        const Vec3 rest = crate.transform().position();
        engine.runSeconds(0.5);
        // Compared exactly, without a tolerance: a sleeping body must not creep at all.
        EXPECT_EQ(crate.transform().position(), rest) << "turned " << turn;
        body.AddForce(Vec3(0, 0, 5), ForceMode::VelocityChange);
        EXPECT_FALSE(body.IsSleeping()) << "turned " << turn;
        engine.runSeconds(0.2);
        // Without friction 5 units/s would carry it 1 unit in 0.2 s; the bound of 0.3 leaves room
        // for the floor's drag.
        EXPECT_GT(crate.transform().position().z, rest.z + 0.3f) << "turned " << turn;
    }
}

}  // namespace
}  // namespace vh
