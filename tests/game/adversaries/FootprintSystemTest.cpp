// Footprints behind the chosen body: alternate sides starting at +x, pointing
// back along the path, and no faster than the walking or running cool-down.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene_data/ContentLibrary.h"
#include "game/adversaries/FootprintSystem.h"
#include "game/shell/gameplay.h"

namespace {

constexpr float kFrameFootprintSystem = 1.0f / 60;

// Wraps a string as the argument kind that ComponentRegistry::call takes, so tests can call
// drawFootprint by name with a state.
vh::BindingArg text(const char* s) {
    vh::BindingArg a;
    a.kind = vh::BindingArg::Kind::String;
    a.s = s;
    return a;
}

// Places body 1 at (2, 0.1, 5), turned 30 degrees, and selects it through gameplay::count, which
// is global and is therefore set again for each test. The expected positions and angles below
// derive from these numbers.
class Footprints : public ::testing::Test {
protected:
    // Member order matters: the recorder is built before the engine and destroyed after it, and
    // the object references need an engine that already exists.
    vh::ScopedLogRecorder log;
    vh::Engine engine;
    vh::GameObject& trail = engine.createObject("Trail");
    vh::GameObject& body0 = engine.createObject("Body0");
    vh::GameObject& body1 = engine.createObject("Body1");
    FootprintSystem* prints = nullptr;

    void SetUp() override {
        const char* src = std::getenv("VH_SOURCE_DIR");
        vh::LoadError error;
        ASSERT_TRUE(engine.system<vh::ContentLibrary>().open(
            std::filesystem::path(src ? src : ".") / "content", error))
            << error.message();
        gameplay::count = 1;
        prints = &trail.AddComponent<FootprintSystem>();
        prints->footprint = "Footprint";
        prints->players = {&body0, &body1};
        body1.transform().setPosition({2, 0.1f, 5});
        body1.transform().setEulerAngles({0, 30, 0});
        engine.frame(kFrameFootprintSystem);
    }

    std::vector<vh::GameObject*> footprints() const {
        std::vector<vh::GameObject*> out;
        // A match at position 0 is a prefix test, so a copy whose name carries a suffix after
        // "Footprint" still counts. Objects already marked for destruction are left out.
        for (auto& o : engine.objects())
            if (o->name.rfind("Footprint", 0) == 0 && !o->destroyPending()) out.push_back(o.get());
        return out;
    }
    // Calls drawFootprint every frame for `seconds`, as the clip events would at most.
    int stepFor(float seconds, const char* state) {
        const std::size_t before = footprints().size();
        // Rounding avoids losing a frame when the float quotient falls just under a whole number:
        // 3 s at 1/60 s gives 180 calls.
        for (long i = 0; i < std::lround(seconds / kFrameFootprintSystem); ++i) {
            prints->drawFootprint(state);
            engine.frame(kFrameFootprintSystem);
        }
        return static_cast<int>(footprints().size() - before);
    }
};

TEST_F(Footprints, AlternateSidesFromPlusXPointingBack) {
    prints->drawFootprint("Walking");
    auto made = footprints();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(prints->foot, 1);
    const vh::Vec3 first = made[0]->transform().position();
    // The side offset is 0.33 along world x, not along the body's own right: 2 + 0.33 = 2.33 while
    // z stays 5, although the body is turned by 30 degrees.
    EXPECT_NEAR(first.x, 2.33f, 1e-5f);
    EXPECT_NEAR(first.y, 0.1f, 1e-5f);
    EXPECT_NEAR(first.z, 5, 1e-5f);
    // Pointing back is the body's yaw plus a half turn: 30 + 180 = 210.
    EXPECT_NEAR(made[0]->transform().eulerAngles().y, 210, 1e-3f);

    // Waits just past the 0.5 s walking cool-down; a call made earlier would be ignored and leave
    // one print.
    engine.runSeconds(0.55, kFrameFootprintSystem);
    prints->drawFootprint("Walking");
    made = footprints();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(prints->foot, 0);
    // The second print takes the other side, 2 - 0.33 = 1.67, and foot returns to 0.
    EXPECT_NEAR(made[1]->transform().position().x, 1.67f, 1e-5f);
    EXPECT_NEAR(made[1]->transform().position().z, 5, 1e-5f);
}

TEST_F(Footprints, TheBodyOfTheSelectionLeavesThePrints) {
    // Selecting entry 0 must move the prints to body0: -10 + 0.33 = -9.67. Body1 stays at x = 2,
    // so a print from the wrong body would be far off.
    gameplay::count = 0;
    body0.transform().setPosition({-10, 0, 0});
    prints->drawFootprint("Running");
    ASSERT_EQ(footprints().size(), 1u);
    EXPECT_NEAR(footprints()[0]->transform().position().x, -9.67f, 1e-5f);
}

struct CooldownCase {
    const char* state;
    float cooldown;
    int printsIn3s;  // one now, then one per cool-down and the frame it ends on
};

class Cooldowns : public Footprints, public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(Cooldowns, NoFasterThanTheStatesCooldown) {
    const CooldownCase c = GetParam();
    // Walking takes 30 frames of cool-down plus the ending frame, so prints fall on calls 0, 31,
    // 62, 93, 124 and 155 of 180, which makes 6. Running repeats after 18 + 1 frames, from call 0
    // to call 171, which makes 10.
    EXPECT_EQ(stepFor(3, c.state), c.printsIn3s);
    EXPECT_FLOAT_EQ(prints->time, c.cooldown);
}

INSTANTIATE_TEST_SUITE_P(States, Cooldowns,
                         ::testing::Values(CooldownCase{"Walking", 0.5f, 6},
                                           CooldownCase{"Running", 0.3f, 10}));

TEST_F(Footprints, WhileCoolingDownACallIsIgnoredAltogether) {
    prints->drawFootprint("Walking");
    engine.runSeconds(0.2, kFrameFootprintSystem);
    // This call comes 0.2 s into a 0.5 s cool-down. It must leave the count, the side and the
    // stored time untouched; taking the running time here would shorten the wait in progress.
    prints->drawFootprint("Running");
    EXPECT_EQ(footprints().size(), 1u);
    EXPECT_EQ(prints->foot, 1) << "the side does not flip";
    EXPECT_FLOAT_EQ(prints->time, 0.5f) << "the state is not looked at";
    EXPECT_FALSE(prints->allowTrail);
    // 0.2 + 0.35 = 0.55 s since the accepted call, just past the walking cool-down.
    engine.runSeconds(0.35, kFrameFootprintSystem);
    EXPECT_TRUE(prints->allowTrail);
}

TEST_F(Footprints, AnOtherStateKeepsTheLastCooldownAndAtFirstHasNone) {
    // No known state has been seen yet, so the stored time is still 0. The call still closes the
    // gate, and it takes a frame to open it again.
    prints->drawFootprint("Idle");
    EXPECT_FLOAT_EQ(prints->time, 0);
    EXPECT_FALSE(prints->allowTrail);
    engine.frame(kFrameFootprintSystem);
    EXPECT_TRUE(prints->allowTrail) << "a zero cool-down ends the next frame";

    prints->drawFootprint("Running");
    engine.runSeconds(0.35, kFrameFootprintSystem);
    // An unknown state reuses the 0.3 s left by "Running": the gate is still shut after 0.25 s and
    // open after 0.35 s.
    prints->drawFootprint("Jumping");
    EXPECT_FLOAT_EQ(prints->time, 0.3f);
    engine.runSeconds(0.25, kFrameFootprintSystem);
    EXPECT_FALSE(prints->allowTrail);
    engine.runSeconds(0.1, kFrameFootprintSystem);
    EXPECT_TRUE(prints->allowTrail);
}

TEST_F(Footprints, TheClipEventsReachItByName) {
    ASSERT_TRUE(vh::ComponentRegistry::call(*prints, "drawFootprint", {text("Running")}));
    EXPECT_EQ(footprints().size(), 1u);
    EXPECT_FLOAT_EQ(prints->time, 0.3f);
}

TEST_F(Footprints, ASelectionWithoutABodyIsReportedAndPlacesNothing) {
    // The players list holds entries 0 and 1, so 4 is out of range. allowTrail staying true shows
    // that the failed call starts no cool-down.
    gameplay::count = 4;
    vh::ComponentRegistry::call(*prints, "drawFootprint", {text("Walking")});
    EXPECT_TRUE(footprints().empty());
    EXPECT_TRUE(prints->allowTrail);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().find("players entry 4"), std::string::npos) << log.lines().back();
}

}  // namespace
