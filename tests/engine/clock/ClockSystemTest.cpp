/*
 * Checks which time Clock::now() gives while an engine's ClockSystem uses a fixed clock or the
 * system's local clock. Each test builds its own Engine and picks the clock through ClockSystem.
 * Frames then move a following fixed clock by their unscaled length, while advance and set calls
 * take effect at once.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "engine/clock/ClockSystem.h"
#include "engine/clock/SystemLocalClock.h"
#include "engine/core/Time.h"

namespace vh {
namespace {

TEST(ClockSystem, FixedClockFollowsUnscaledFrameTime) {
    Engine engine;
    auto& clock = engine.system<ClockSystem>().useFixedClock(DateTime(2024, 2, 28, 23, 59, 0));
    EXPECT_EQ(Clock::now(), DateTime(2024, 2, 28, 23, 59, 0));
    engine.runFrames(60, 1.0f);
    EXPECT_EQ(Clock::now(), DateTime(2024, 2, 29, 0, 0, 0));
    // The game's time scale does not stop the wall clock.
    Time::setTimeScale(0);
    engine.runFrames(30, 1.0f);
    EXPECT_EQ(Clock::now(), DateTime(2024, 2, 29, 0, 0, 30));

    // A day after 00:00:30 on 29 February is 1 March, since the leap day has been used up.
    clock.advanceSeconds(24 * 3600);
    EXPECT_EQ(Clock::now(), DateTime(2024, 3, 1, 0, 0, 30));
    clock.set(DateTime(2025, 1, 1));
    engine.frame(0.5f);
    EXPECT_EQ(Clock::now(), DateTime(2025, 1, 1).addSeconds(0.5));
}

TEST(ClockSystem, FixedClockWithoutFollowingStandsStill) {
    Engine engine;
    auto& clock = engine.system<ClockSystem>().useFixedClock(DateTime(2024, 5, 5), false);
    engine.runFrames(100, 1.0f);
    EXPECT_EQ(Clock::now(), DateTime(2024, 5, 5));
    clock.advance(TimeSpan::fromHours(1));
    EXPECT_EQ(Clock::now(), DateTime(2024, 5, 5, 1, 0, 0));
    // Following starts from the time the clock already shows: 01:00:00 plus one 2 s frame, with
    // none of the earlier 100 frames made up.
    clock.setFollowing(&engine.time());
    engine.frame(2.0f);
    EXPECT_EQ(Clock::now(), DateTime(2024, 5, 5, 1, 0, 2));
}

TEST(ClockSystem, SystemClockIsTheDefaultAndMatchesLocalTime) {
    Engine engine;
    auto& clocks = engine.system<ClockSystem>();
    clocks.useFixedClock(DateTime(2000, 1, 1));
    clocks.useSystemClock();
    EXPECT_EQ(clocks.fixedClock(), nullptr);
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    const DateTime expected(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                            local.tm_min, local.tm_sec);
    // The expected time has whole seconds and was read first, so the gap is normally a little
    // above zero; the bounds leave room for a slow run.
    const double gap = (Clock::now() - expected).totalSeconds();
    EXPECT_GE(gap, -1.0);
    EXPECT_LE(gap, 3.0);
}

}  // namespace
}  // namespace vh
