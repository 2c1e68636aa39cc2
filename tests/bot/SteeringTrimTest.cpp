// The thumb that learns a turned control: a steady quarter turn between the
// way the player is sent and the way he goes is learned and taken off later
// deflections; a single shove is not; a cut to another camera starts afresh.
#include <gtest/gtest.h>

#include <cmath>

#include "app/bot/SteeringTrim.h"

namespace {

using vh::Vec2;
using vh::Vec3;
using vh::app::bot::SteeringTrim;

// Sends the player north for `seconds` through a control turned by `turn`
// degrees (he goes that much clockwise of where the stick points), at 2 units
// a second.
void steer(SteeringTrim& trim, Vec3& at, double& now, float turn, double seconds,
           const void* camera) {
    for (double t = 0; t < seconds; t += 1.0 / 60, now += 1.0 / 60) {
        trim.observe(at, Vec3(0, 0, 1), camera, 0, now);
        const Vec2 d = trim.apply(Vec2(0, 1));
        const float yaw = std::atan2(d.x, d.y) + turn * 3.14159265f / 180;
        at += Vec3(std::sin(yaw), 0, std::cos(yaw)) * (2.0f / 60);
    }
}

TEST(SteeringTrim, LearnsASteadyQuarterTurnAndTakesItOff) {
    SteeringTrim trim;
    Vec3 at(0);
    double now = 0;
    int view = 0;
    steer(trim, at, now, 90, 3, &view);  // sent north, he would go east
    EXPECT_NEAR(trim.offsetDegrees(), 90, 8);
    const Vec2 d = trim.apply(Vec2(0, 1));
    EXPECT_LT(d.x, -0.9f) << "pushing left on the stick now sends him north";
    const Vec3 from = at;
    steer(trim, at, now, 90, 1, &view);
    EXPECT_GT(at.z - from.z, 1.8f) << "and north he goes";
}

TEST(SteeringTrim, AShoveIsNotATurnedControlAndACutStartsAfresh) {
    SteeringTrim trim;
    Vec3 at(0);
    double now = 0;
    int chase = 0, garage = 0;
    steer(trim, at, now, 0, 1, &chase);
    steer(trim, at, now, 90, 0.3, &chase);  // a door's nudge
    steer(trim, at, now, 0, 1, &chase);
    EXPECT_NEAR(trim.offsetDegrees(), 0, 5);
    steer(trim, at, now, -90, 3, &garage);
    EXPECT_NEAR(trim.offsetDegrees(), -90, 8);
    steer(trim, at, now, 0, 0.1, &chase);
    EXPECT_NEAR(trim.offsetDegrees(), 0, 1e-3) << "back on the chase camera";
}

}  // namespace
