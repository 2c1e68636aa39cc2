// The police light bar: red and blue in turn, 2 seconds each, never both.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/adversaries/PoliceLight.h"

namespace {

constexpr float kFramePoliceLight = 1.0f / 60;

class PoliceBar : public ::testing::Test {
protected:
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    vh::GameObject& car = engine.createObject("PoliceCar");
    vh::GameObject& red = engine.createObject("Red", &car.transform());
    vh::GameObject& blue = engine.createObject("Blue", &car.transform());
    PoliceLight& bar = car.AddComponent<PoliceLight>();

    // The bar is already on the car by now, but no frame has run yet, so it starts with both lamps
    // in place. A test can still clear one before its own first frame.
    void SetUp() override {
        bar.red = &red;
        bar.blue = &blue;
    }
};

TEST_F(PoliceBar, RedThenBlueTwoSecondsEach) {
    engine.frame(kFramePoliceLight);
    EXPECT_TRUE(red.activeSelf());
    EXPECT_FALSE(blue.activeSelf());
    EXPECT_FALSE(bar.lightswitch);
    // The checks straddle both changes: about 1.97 s and 2.07 s around the turn to blue, then 3.97
    // s and 4.12 s around the return to red.
    engine.runSeconds(1.95, kFramePoliceLight);
    EXPECT_TRUE(red.activeSelf());
    engine.runSeconds(0.1, kFramePoliceLight);
    EXPECT_FALSE(red.activeSelf());
    EXPECT_TRUE(blue.activeSelf());
    engine.runSeconds(1.9, kFramePoliceLight);
    EXPECT_TRUE(blue.activeSelf());
    engine.runSeconds(0.15, kFramePoliceLight);
    EXPECT_TRUE(red.activeSelf()) << "the next cycle starts the frame after one ends";
    EXPECT_FALSE(blue.activeSelf());
}

TEST_F(PoliceBar, NeverBothAndACycleEveryFourSeconds) {
    int redOnsets = 0;
    bool wasRed = false;
    double firstOnset = -1, lastOnset = -1;
    for (int i = 0; i < 60 * 40; ++i) {
        engine.frame(kFramePoliceLight);
        ASSERT_FALSE(red.activeSelf() && blue.activeSelf()) << "at " << vh::Time::time() << " s";
        ASSERT_TRUE(red.activeSelf() || blue.activeSelf()) << "at " << vh::Time::time() << " s";
        // Counts the changes to red, not the frames spent in it. wasRed starts false, so the red
        // of the first frame is the first of them. At a little over 4 s a cycle the tenth comes
        // near 36 s, and an eleventh would fall just after the 40 s run.
        if (red.activeSelf() && !wasRed) {
            ++redOnsets;
            if (firstOnset < 0) firstOnset = vh::Time::time();
            lastOnset = vh::Time::time();
        }
        wasRed = red.activeSelf();
    }
    EXPECT_EQ(redOnsets, 10);
    // Each cycle is its 4 seconds plus the frame that starts the next one.
    EXPECT_NEAR((lastOnset - firstOnset) / (redOnsets - 1), 4.0, 2 * kFramePoliceLight);
}

TEST_F(PoliceBar, TheCycleHoldsWhileTheGameIsPaused) {
    engine.frame(kFramePoliceLight);
    // Frames still run at time scale 0 but game time does not advance, so the two seconds of red
    // do not run out.
    vh::Time::setTimeScale(0);
    engine.runSeconds(5, kFramePoliceLight);
    EXPECT_TRUE(red.activeSelf());
    EXPECT_FALSE(blue.activeSelf());
}

TEST_F(PoliceBar, AMissingLampStopsTheBarAfterOneLine) {
    bar.blue = nullptr;
    engine.runSeconds(5, kFramePoliceLight);
    EXPECT_EQ(log.count("MissingReference: PoliceCar/PoliceLight.flash stopped: blue is not set"),
              1);
}

}  // namespace
