// The laser: what a pulse switches off, where the beam ends, how long it shows.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "game/adversaries/lasersystem.h"

namespace {

constexpr float kLaserStep = 0.02f;

class Laser : public ::testing::Test {
protected:
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    vh::GameObject& emitter = engine.createObject("Laser");
    vh::GameObject& muzzle = engine.createObject("Muzzle", &emitter.transform());
    vh::LineRenderer& beam = emitter.AddComponent<vh::LineRenderer>();
    lasersystem& laser = emitter.AddComponent<lasersystem>();

    // Both references are filled in before the first frame runs, so the component has them when it
    // starts. After that frame the beam must be hidden, which is the state the tests set out from.
    void SetUp() override {
        muzzle.transform().setPosition(vh::Vec3(0, 1, 0));  // facing +z
        laser.line = &beam;
        laser.startingpoint = &muzzle;
        engine.frame(kLaserStep);
    }
    // Centred at the muzzle's height and one unit deep, so the face the beam meets lies half a
    // unit before z: a block at 10 is hit at 9.5.
    vh::GameObject& block(const std::string& name, float z, const std::string& tag = "Untagged") {
        vh::GameObject& g = engine.createObject(name);
        g.tag = tag;
        g.transform().setPosition(vh::Vec3(0, 1, z));
        g.AddComponent<vh::BoxCollider>().size = vh::Vec3(2, 2, 1);
        return g;
    }
    // Calls the pulse by name through the registry, so the tests also cover the method's
    // registration. A failed ASSERT here only leaves this helper; the calling test carries on.
    void fire() { ASSERT_TRUE(vh::ComponentRegistry::call(laser, "startlaser", {})); }
};

TEST_F(Laser, TheBeamIsHiddenUntilFired) {
    EXPECT_FALSE(beam.enabled());
    EXPECT_FALSE(laser.stop);
}

TEST_F(Laser, APulseSwitchesOffTheFirstThingItMeetsOnly) {
    vh::GameObject& near = block("Crate", 10);
    vh::GameObject& far = block("Shelf", 20);
    fire();
    EXPECT_TRUE(beam.enabled());
    EXPECT_FALSE(near.activeSelf());
    EXPECT_TRUE(far.activeSelf());
    ASSERT_EQ(beam.positionCount(), 2);
    EXPECT_LT(vh::vmath::distance(beam.GetPosition(0), vh::Vec3(0, 1, 0)), 1e-4f);
    EXPECT_LT(vh::vmath::distance(beam.GetPosition(1), vh::Vec3(0, 1, 9.5f)), 1e-3f)
        << "ends on the near face";
}

struct SparedCase {
    const char* tag;
    bool switchedOff;
};

class Tags : public Laser, public ::testing::WithParamInterface<SparedCase> {};

TEST_P(Tags, EnemiesAndGrassStopTheBeamButStay) {
    vh::GameObject& target = block("Target", 10, GetParam().tag);
    vh::GameObject& behind = block("Behind", 20);
    fire();
    EXPECT_EQ(!target.activeSelf(), GetParam().switchedOff);
    EXPECT_TRUE(behind.activeSelf()) << "the beam stops at the first thing it meets";
    EXPECT_LT(vh::vmath::distance(beam.GetPosition(1), vh::Vec3(0, 1, 9.5f)), 1e-3f);
}

// Enemy2 is there to show that the whole tag is compared, not just its beginning. The tags also
// become the test names, so a new one must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(ByTag, Tags,
                         ::testing::Values(SparedCase{"Enemy", false}, SparedCase{"Grass", false},
                                           SparedCase{"Player", true}, SparedCase{"Enemy2", true},
                                           SparedCase{"Untagged", true}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(Laser, WithNothingInRangeTheBeamEndsAHundredUnitsAhead) {
    vh::GameObject& beyond = block("Beyond", 101.5f);  // near face at 101
    muzzle.transform().setEulerAngles(vh::Vec3(0, 0, 0));
    fire();
    EXPECT_TRUE(beyond.activeSelf());
    EXPECT_LT(vh::vmath::distance(beam.GetPosition(1), vh::Vec3(0, 1, 100)), 1e-3f);
}

TEST_F(Laser, TheBeamFollowsTheMuzzlesForwardAxis) {
    muzzle.transform().setEulerAngles(vh::Vec3(0, 90, 0));  // facing +x
    vh::GameObject& side = engine.createObject("Side");
    side.transform().setPosition(vh::Vec3(30, 1, 0));
    // A cube two units wide centred at x 30, so its near face is at 29.
    side.AddComponent<vh::BoxCollider>().size = vh::Vec3(2);
    fire();
    EXPECT_FALSE(side.activeSelf());
    EXPECT_LT(vh::vmath::distance(beam.GetPosition(1), vh::Vec3(29, 1, 0)), 1e-3f);
}

TEST_F(Laser, ThePulseShowsForOneSecond) {
    fire();
    // 49 steps bring the pulse to 0.98 s, still showing; the two steps further down take it to
    // 1.02 s, past its end.
    engine.runSeconds(0.98, kLaserStep);
    EXPECT_TRUE(beam.enabled());
    EXPECT_FALSE(laser.stop);
    engine.runSeconds(0.04, kLaserStep);
    EXPECT_FALSE(beam.enabled());
    EXPECT_TRUE(laser.stop);
}

TEST_F(Laser, ASecondPulseLeavesTheFirstRunning) {
    fire();
    engine.runSeconds(0.5, kLaserStep);
    vh::GameObject& late = block("Late", 10);
    fire();
    EXPECT_FALSE(late.activeSelf());
    EXPECT_FALSE(laser.stop);
    // The first pulse is now at 1.02 s and the second at 0.52 s. If the second had restarted the
    // count, the beam would show until 1.5 s.
    engine.runSeconds(0.52, kLaserStep);
    EXPECT_TRUE(laser.stop) << "the first pulse ends on its own time";
    EXPECT_FALSE(beam.enabled());
}

TEST_F(Laser, WithoutAStartingPointThePulseStopsWithTheBeamShown) {
    laser.startingpoint = nullptr;
    // The call itself still succeeds, since the missing reference is reported in the log and not
    // through the return value.
    fire();
    EXPECT_EQ(
        log.count("MissingReference: Laser/lasersystem.laser stopped: startingpoint is not set"),
        1);
}

}  // namespace
