/*
 * Checks Transform's world and local coordinates through a parent, and the vmath helpers for
 * rotations, steps and angles in degrees. The tests use quarter and half turns whose results are
 * easy to work out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace vh;

namespace {

// Allows a small error per axis, since rotations rarely give exact zeros and ones in floats.
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, WorldAndLocalThroughParents) {
    Engine engine;
    auto& parent = engine.createObject("p");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    auto& child = engine.createObject("c", &parent.transform());
    child.transform().setLocalPosition({0, 0, 1});
    // A quarter turn about y takes forward (+z) to +x.
    expectNear(child.transform().position(), {11, 0, 0});
    expectNear(child.transform().forward(), {1, 0, 0});
    // Sets a world position; five units straight above the parent stay (0, 5, 0) locally, because
    // its turn is about y.
    child.transform().setPosition({10, 5, 0});
    expectNear(child.transform().localPosition(), {0, 5, 0});
    // Leaving the parent keeps the world position, so the local one has to change.
    child.transform().SetParent(nullptr);
    expectNear(child.transform().position(), {10, 5, 0});
}

TEST(Transform, EulerRoundTripAndLookAt) {
    for (Vec3 e : {Vec3(10, 20, 30), Vec3(0, 270, 0), Vec3(300, 45, 0)}) {
        Quat q = vmath::euler(e);
        Quat back = vmath::euler(vmath::toEuler(q));
        // Compares the rotations, not the angles, as different Euler triples can describe the same
        // rotation.
        EXPECT_LT(vmath::angle(q, back), 0.01f);
    }
    Engine engine;
    auto& o = engine.createObject("o");
    o.transform().LookAt(Vec3(0, 0, -5));
    expectNear(o.transform().forward(), {0, 0, -1});
    EXPECT_NEAR(o.transform().eulerAngles().y, 180.0f, 0.01f);
}

TEST(Transform, MoveTowardsAndAngleHelpers) {
    expectNear(vmath::moveTowards(Vec3(0), Vec3(10, 0, 0), 3), {3, 0, 0});
    // The step of 3 is longer than the distance of 1, so the move ends on the target instead of
    // passing it.
    expectNear(vmath::moveTowards(Vec3(0), Vec3(1, 0, 0), 3), {1, 0, 0});
    // The difference goes through 360: 10 up to the full turn and 10 beyond it.
    EXPECT_FLOAT_EQ(vmath::deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(vmath::moveTowardsAngle(350, 10, 5), 355);
    EXPECT_NEAR(vmath::angle(vmath::euler(0, 0, 0), vmath::euler(0, 90, 0)), 90, 1e-3);
    EXPECT_NEAR(vmath::signedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90, 1e-3);
}

}  // namespace
