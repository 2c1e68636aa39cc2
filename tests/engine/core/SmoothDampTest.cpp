/*
 * Checks smoothDampAngle, a spring that turns an angle towards a target in degrees and keeps its
 * speed in a velocity the caller holds between frames. The tests cover smooth approach, the
 * shorter way round, stopping on the target and unusual time values. Results may lie whole turns
 * away from the target, so headings are compared by their remainder over 360.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/SmoothDamp.h"

using vh::vmath::smoothDampAngle;

namespace {

// Runs the spring for `seconds` in frames of `dt`; returns the angle.
float run(float current, float target, float& velocity, float smoothTime, float dt, float seconds) {
    // Feeds each result back in and lets the velocity carry over by reference; resetting it each
    // frame would lose the spring's motion.
    for (float t = 0; t < seconds; t += dt)
        current = smoothDampAngle(current, target, velocity, smoothTime, dt);
    return current;
}

TEST(SmoothDampAngle, ApproachesWithoutPassingAndSettlesAtRest) {
    float velocity = 0;
    float last = 0;
    for (int frame = 0; frame < 600; ++frame) {
        const float now = smoothDampAngle(last, 90, velocity, 0.3f, 1.0f / 60);
        // Never falling back and never exceeding 90 together rule out any swing around the target.
        EXPECT_GE(now, last) << "frame " << frame;
        EXPECT_LE(now, 90.0f) << "frame " << frame;
        last = now;
    }
    EXPECT_NEAR(last, 90.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

struct ArcCase {
    float from, to;
    float towards;  // the sign of the first step
};

// GoogleTest finds this by its name and uses it to print the case, instead of dumping the bytes of
// the struct.
void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.from << " -> " << c.to; }

class SmoothDampArc : public testing::TestWithParam<ArcCase> {};

TEST_P(SmoothDampArc, TurnsTheShorterWayRoundAndEndsOnTheSameHeading) {
    const ArcCase c = GetParam();
    float velocity = 0;
    const float first = smoothDampAngle(c.from, c.to, velocity, 0.2f, 1.0f / 60);
    // The product is positive only if the first step has the expected sign. From 350 to 10 the
    // angle must rise, though the target number is smaller.
    EXPECT_GT((first - c.from) * c.towards, 0) << c.from << " -> " << c.to;
    velocity = 0;
    const float end = run(c.from, c.to, velocity, 0.2f, 1.0f / 60, 3);
    // The remainder lies between -180 and 180, so 370 and 10 count as the same heading.
    EXPECT_NEAR(std::remainder(end - c.to, 360.0f), 0.0f, 1e-2f) << c.from << " -> " << c.to;
}

// 179 and 181 lie either side of the half turn: from 0 the first is nearer going up, the second
// nearer going down, by 179 degrees. From 720, two full turns, 45 is 45 degrees up.
INSTANTIATE_TEST_SUITE_P(Headings, SmoothDampArc,
                         testing::Values(ArcCase{350, 10, +1}, ArcCase{10, 350, -1},
                                         ArcCase{0, 179, +1}, ArcCase{0, 181, -1},
                                         ArcCase{-170, 170, -1}, ArcCase{720, 45, +1}));

// A long frame or a strong velocity must not carry the angle past its target;
// sitting on it, a leftover velocity either way leaves it there.
TEST(SmoothDampAngle, ALongFrameOrAStrongVelocityStopsOnTheTarget) {
    struct Case {
        float current, target, velocity, dt;
    };
    for (const Case c :
         {Case{0, 30, 3000, 1.0f / 60}, Case{30, 0, -900, 0.1f}, Case{350, 10, 900, 0.1f},
          Case{0, 0, 200, 1.0f / 60}, Case{0, 0, -200, 1.0f / 60}}) {
        // A copy, because the call overwrites the velocity and the message below prints the
        // starting value.
        float velocity = c.velocity;
        const float out = smoothDampAngle(c.current, c.target, velocity, 0.3f, c.dt);
        EXPECT_EQ(std::remainder(out - c.target, 360.0f), 0.0f)
            << c.current << " -> " << c.target << " v " << c.velocity;
        // The velocity has to be cleared as well, or the next frame would push the angle off the
        // target again.
        EXPECT_EQ(velocity, 0.0f);
    }
}

TEST(SmoothDampAngle, AFrameOfNoLengthChangesNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Zero, negative and NaN lengths must all leave both the angle and the velocity as they were.
    for (float dt : {0.0f, -0.02f, nan}) {
        float velocity = 40;
        EXPECT_EQ(smoothDampAngle(10, 80, velocity, 0.3f, dt), 10.0f) << dt;
        EXPECT_EQ(velocity, 40.0f) << dt;
    }
}

TEST(SmoothDampAngle, ASmoothTimeOfZeroStaysFinite) {
    float velocity = 0;
    // A smooth time of zero could lead to a division by zero, which would show as infinity or NaN
    // in either value.
    const float out = smoothDampAngle(0, 60, velocity, 0, 1.0f / 60);
    EXPECT_TRUE(std::isfinite(out));
    EXPECT_TRUE(std::isfinite(velocity));
    EXPECT_NEAR(out, 60.0f, 1e-2f);  // all but there in one frame
}

}  // namespace
