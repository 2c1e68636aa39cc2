#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace vh {
namespace {

// A door panel hinged to the world about a vertical axis at its left edge.
class Hinge : public ::testing::Test {
protected:
    Engine engine;
    GameObject& door = test::box(engine, "Door", Vec3(0, 1, 0), Vec3(1, 2, 0.1f));
    Rigidbody& body = door.AddComponent<Rigidbody>();
    HingeJoint& hinge = door.AddComponent<HingeJoint>();

    void SetUp() override {
        body.useGravity = false;
        body.angularDrag = 0;
        hinge.anchor = Vec3(-0.5f, 0, 0);
        hinge.axis = vmath::kUp;
        hinge.useLimits = true;
        hinge.limits = {0, 0};
    }
    // Spins the door for a while and returns the widest angle it reached.
    float swing(float seconds) {
        float widest = 0;
        for (int i = 0; i < static_cast<int>(seconds / TimeState::kFixedStep); ++i) {
            body.setAngularVelocity(Vec3(0, 2, 0));
            engine.frame(TimeState::kFixedStep);
            widest = std::max(widest, std::abs(hinge.angle()));
        }
        return widest;
    }
};

TEST_F(Hinge, LimitsChangedAtRunTimeTakeEffect) {
    EXPECT_LT(swing(0.5f), 3.0f) << "closed limits hold the door";
    hinge.limits = {-30, 30};
    const float widest = swing(1.5f);
    EXPECT_GT(widest, 25.0f);
    EXPECT_LT(widest, 34.0f);
    // Still hinged at its edge: the pivot has not moved.
    const Vec3 pivot = door.transform().TransformPoint(hinge.anchor);
    EXPECT_NEAR(pivot.x, -0.5f, 0.02f);
    EXPECT_NEAR(pivot.z, 0, 0.02f);
    hinge.useLimits = false;
    EXPECT_GT(swing(1.5f), 60.0f);
}

TEST_F(Hinge, WithoutABodyItSaysSoOnce) {
    ScopedLogRecorder log;
    GameObject& loose = test::box(engine, "Loose", Vec3(5, 0, 0), Vec3(1));
    loose.AddComponent<HingeJoint>();
    engine.runFrames(3);
    EXPECT_EQ(log.count("HingeJoint on Loose needs a Rigidbody on its object"), 1);
}

}  // namespace
}  // namespace vh
