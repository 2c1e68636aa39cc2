// The closed-form first touch of two upright cores, the movement capsules' sweep
// against each other.
#include <gtest/gtest.h>

#include <random>

#include "engine/physics/ShapeOverlap.h"
#include "engine/physics/UprightTouch.h"

namespace vh {
namespace {

struct TouchCase {
    const char* what;
    Vec3 a0, a1, delta, b0, b1;
    float reach;
    bool touches;
    float fraction;  // when it touches
};

TEST(UprightTouch, FirstMomentWithinReach) {
    const Vec3 core(0, 1, 0);  // a core 1 long, from its lower end
    const TouchCase cases[] = {
        {"head on across", Vec3(0), core, Vec3(4, 0, 0), Vec3(3, 0, 0), Vec3(3, 1, 0), 1, true,
         0.5f},
        {"passes by beside", Vec3(0), core, Vec3(4, 0, 0), Vec3(2, 0, 1.5f), Vec3(2, 1, 1.5f), 1,
         false, 0},
        {"within reach from the start", Vec3(0), core, Vec3(4, 0, 0), Vec3(0.5f, 0, 0),
         Vec3(0.5f, 1, 0), 1, true, 0},
        {"stops short", Vec3(0), core, Vec3(1, 0, 0), Vec3(3, 0, 0), Vec3(3, 1, 0), 1, false, 0},
        // Straight down onto a core below: the height gap alone closes.
        {"drops onto one below", Vec3(0, 3, 0), Vec3(0, 4, 0), Vec3(0, -4, 0), Vec3(0.5f, 0, 0),
         Vec3(0.5f, 1, 0), 1, true, (2 - std::sqrt(0.75f)) / 4},
        // Rising past one above, off to the side: across alone never reaches.
        {"rises past one above", Vec3(0), core, Vec3(0, 5, 0), Vec3(2, 3, 0), Vec3(2, 4, 0), 1,
         false, 0},
        // Across and down together: the touch falls where the heights overlap again.
        {"across and down into height", Vec3(0, 2, 0), Vec3(0, 3, 0), Vec3(2, -2, 0), Vec3(2, 0, 0),
         Vec3(2, 1, 0), 0.5f, true, 0.75f},
        {"a point straight ahead", Vec3(0), core, Vec3(0, 0, 2), Vec3(0, 0.5f, 1.5f),
         Vec3(0, 0.5f, 1.5f), 0.5f, true, 0.5f},
        {"not moving, apart", Vec3(0), core, Vec3(0), Vec3(3, 0, 0), Vec3(3, 1, 0), 1, false, 0},
    };
    for (const TouchCase& c : cases) {
        float fraction = -1;
        EXPECT_EQ(uprightFirstTouch(c.a0, c.a1, c.delta, c.b0, c.b1, c.reach, fraction), c.touches)
            << c.what;
        if (c.touches) {
            EXPECT_NEAR(fraction, c.fraction, 1e-5f) << c.what;
        }
    }
}

// Against the distance of the cores sampled finely along the move: the first
// sample within reach lies just after the answer, none before it.
TEST(UprightTouch, MatchesTheSampledDistance) {
    std::mt19937 rng(11);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    constexpr int kSamples = 4000;
    int touched = 0;
    for (int n = 0; n < 400; ++n) {
        const Vec3 a0(uniform(-2, 2), uniform(-2, 2), uniform(-2, 2));
        const Vec3 a1 = a0 + Vec3(0, uniform(0, 2), 0);
        const Vec3 b0(uniform(-2, 2), uniform(-2, 2), uniform(-2, 2));
        const Vec3 b1 = b0 + Vec3(0, n % 5 == 0 ? 0 : uniform(0, 2), 0);
        const Vec3 delta(uniform(-4, 4), n % 3 == 0 ? 0 : uniform(-4, 4), uniform(-4, 4));
        const float reach = uniform(0.2f, 1.5f);
        auto distanceAt = [&](float t) {
            Vec3 p, q;
            return segmentSegmentDistance(a0 + delta * t, a1 + delta * t, b0, b1, p, q);
        };
        int first = -1;
        for (int i = 0; i <= kSamples && first < 0; ++i)
            if (distanceAt(static_cast<float>(i) / kSamples) <= reach) first = i;
        float fraction = -1;
        const bool touches = uprightFirstTouch(a0, a1, delta, b0, b1, reach, fraction);
        // Near a graze the samples may just miss what the answer finds.
        if (first < 0) {
            if (touches) {
                EXPECT_LE(distanceAt(fraction), reach + 1e-4f) << n;
            }
            continue;
        }
        ASSERT_TRUE(touches) << n;
        ++touched;
        EXPECT_LE(fraction, static_cast<float>(first) / kSamples + 1e-5f) << n;
        EXPECT_GE(fraction, static_cast<float>(first - 1) / kSamples - 1e-5f) << n;
        if (fraction > 0) {
            EXPECT_NEAR(distanceAt(fraction), reach, 1e-3f) << n;
        }
    }
    EXPECT_GT(touched, 40);  // the draw meets enough touches to mean something
}

}  // namespace
}  // namespace vh
