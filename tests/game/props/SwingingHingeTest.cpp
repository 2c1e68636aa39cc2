// spingAround: a step a second, widening to 15 and narrowing to 0 in steps of 3.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/props/spingAround.h"

namespace {

// Watches spingAround move the limits of a hinge in timed steps of 3. The fixture builds a gate
// with a limited hinge, and a test attaches the component, optionally after changing the starting
// limits. A helper then runs frames until the upper limit changes and collects the values it saw.
// The gate must be declared before the hinge, because addHinge() attaches the parts to it.
class SwingingHinge : public ::testing::Test {
protected:
    vh::Engine engine;
    vh::GameObject& gate = engine.createObject("Gate");
    vh::HingeJoint& hinge = addHinge();

    vh::HingeJoint& addHinge() {
        gate.AddComponent<vh::BoxCollider>();
        // Without this the gate would fall during the seconds of physics that the tests run.
        gate.AddComponent<vh::Rigidbody>().useGravity = false;
        auto& h = gate.AddComponent<vh::HingeJoint>();
        h.axis = vh::Vec3(0, 1, 0);
        h.useLimits = true;
        return h;
    }

    // Upper limits seen on the hinge after each of `steps` seconds.
    std::vector<float> upperLimitsOverSeconds(int steps) {
        std::vector<float> seen;
        for (int i = 0; i < steps; ++i) {
            // The inner loop ends as soon as the limit differs from this value. It gives up after
            // 70 frames, about 1.17 s, so a swing that stalls shows up as a repeated value instead
            // of an endless loop.
            const float before = hinge.limits.max;
            // A step takes a second plus the frame that starts the next one.
            for (int f = 0; f < 70 && hinge.limits.max == before; ++f) engine.frame(1.0f / 60);
            seen.push_back(hinge.limits.max);
            EXPECT_FLOAT_EQ(hinge.limits.min, -hinge.limits.max)
                << "the lower limit mirrors the upper";
        }
        return seen;
    }
};

// Five steps climb from 0 to 15, five come back to 0, and the last two show the second turn.
// Neither end value is held for an extra step.
TEST_F(SwingingHinge, FromZeroWidensToFifteenThenNarrowsBackAndTurnsAgain) {
    gate.AddComponent<spingAround>();
    EXPECT_EQ(upperLimitsOverSeconds(12),
              (std::vector<float>{3, 6, 9, 12, 15, 12, 9, 6, 3, 0, 3, 6}));
}

TEST_F(SwingingHinge, OneStepASecondNeverTwoAtOnce) {
    auto& swing = gate.AddComponent<spingAround>();
    engine.runSeconds(0.99);
    EXPECT_FLOAT_EQ(hinge.limits.max, 0) << "the first step waits a second";
    EXPECT_FALSE(swing.go) << "a step is running";
    engine.runSeconds(0.05);
    EXPECT_FLOAT_EQ(hinge.limits.max, 3);
    // About 1.94 s in total, so the second step is not yet due. Two routines running side by side
    // would already have moved the limit past 3.
    engine.runSeconds(0.9);
    EXPECT_FLOAT_EQ(hinge.limits.max, 3);
}

TEST_F(SwingingHinge, StartsFromTheHingesOwnLimitsAndDirection) {
    hinge.limits = {-14, 14};
    auto& swing = gate.AddComponent<spingAround>();
    // Set before the first frame, so the first step already subtracts: 14 becomes 11, then 8, then
    // 5.
    swing.maxfactor = spingAround::kNarrowing;  // already on its way back
    EXPECT_EQ(upperLimitsOverSeconds(3), (std::vector<float>{11, 8, 5}));
}

// Widening from 14 overshoots to 17 once, then turns round.
TEST_F(SwingingHinge, WideningPastFifteenTurnsRoundAtTheNextStep) {
    // The value 14 is below 15, so one more 3 is added without clamping. The turn therefore has to
    // test for 15 or more; a test for exactly 15 would miss 17.
    hinge.limits = {-14, 14};
    gate.AddComponent<spingAround>();
    EXPECT_EQ(upperLimitsOverSeconds(3), (std::vector<float>{17, 14, 11}));
}

TEST_F(SwingingHinge, WithoutAHingeItSaysSoAndSwingsNothing) {
    vh::ScopedLogRecorder log;
    vh::GameObject& bare = engine.createObject("Bare");
    bare.AddComponent<spingAround>();
    // Long enough for two steps, yet one line is expected, so the missing hinge is reported at the
    // start and not again at each step.
    engine.runSeconds(2.5);
    EXPECT_EQ(log.count("MissingReference: Bare/spingAround.Start stopped: HingeJoint (the "
                        "swinging hinge) is not set"),
              1);
}

}  // namespace
