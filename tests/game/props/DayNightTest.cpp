// Day and night: which candidate camera is the day camera, and the two switches.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/props/DayNight.h"

namespace {

// Runs the DayNight component against a handful of plain game objects and checks which objects end
// up active. build() switches the candidate cameras on or off, hands them to a new component and
// runs one frame, in which Start picks the day camera. The tests then read MainCam, or call
// startNight and startDay by name through the component registry and look at lights and cameras. A
// missing reference is expected to stop a method at that step, log one line and leave the earlier
// steps in place. The engine is declared first because the other members are created from it.
class DayNightScene : public ::testing::Test {
protected:
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    vh::GameObject& day = engine.createObject("DayLights");
    vh::GameObject& night = engine.createObject("NightLights");
    vh::GameObject& nightCam = engine.createObject("NightCam");
    vh::GameObject& sceneMainCam = engine.createObject("SceneMainCam");
    std::array<vh::GameObject*, 3> cams{&engine.createObject("Cam0"), &engine.createObject("Cam1"),
                                        &engine.createObject("Cam2")};
    // Stays null until build() runs, so a test that skips build() has to make its own component.
    DayNight* cycle = nullptr;

    // A null entry in cams is skipped when setting active states but still copied into Cams, which
    // is how a test stages a missing candidate.
    void build(std::array<bool, 3> active) {
        night.SetActive(false);
        nightCam.SetActive(false);
        for (int i = 0; i < 3; ++i)
            if (cams[i]) cams[i]->SetActive(active[i]);
        vh::GameObject& holder = engine.createObject("DayNight");
        cycle = &holder.AddComponent<DayNight>();
        cycle->Day = &day;
        cycle->Night = &night;
        cycle->NightCam = &nightCam;
        cycle->MainCam = &sceneMainCam;
        for (int i = 0; i < 3; ++i) cycle->Cams[i] = cams[i];
        // Start runs in this frame, so the fields have to be filled before it.
        engine.frame(1.0f / 60);
    }
};

struct CameraCase {
    const char* name;
    std::array<bool, 3> active;
    const char* expected;  // MainCam after the first frame
};

class CameraChoice : public DayNightScene, public ::testing::WithParamInterface<CameraCase> {};

// The last active entry wins: with Cam0 and Cam1 on and Cam2 off, Cam0 is taken first and then
// replaced by Cam1. With no active entry, MainCam keeps the sceneMainCam that build() assigned.
TEST_P(CameraChoice, TheLastActiveCandidateBecomesTheDayCamera) {
    build(GetParam().active);
    ASSERT_TRUE(cycle->MainCam);
    EXPECT_EQ(cycle->MainCam->name, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Candidates, CameraChoice,
                         ::testing::Values(CameraCase{"onlyFirst", {true, false, false}, "Cam0"},
                                           CameraCase{"firstAndLast", {true, false, true}, "Cam2"},
                                           CameraCase{"firstTwo", {true, true, false}, "Cam1"},
                                           CameraCase{"noneKeepsTheSceneSetting",
                                                      {false, false, false},
                                                      "SceneMainCam"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DayNightScene, NightAndDaySwapLightsAndCameras) {
    // Cam1 is the sole active candidate, so it becomes MainCam and the checks on cams[1] below are
    // checks of the day camera.
    build({false, true, false});
    ASSERT_TRUE(vh::ComponentRegistry::call(*cycle, "startNight", {}));
    EXPECT_FALSE(day.activeSelf());
    EXPECT_TRUE(night.activeSelf());
    EXPECT_FALSE(cams[1]->activeSelf());
    EXPECT_TRUE(nightCam.activeSelf());

    ASSERT_TRUE(vh::ComponentRegistry::call(*cycle, "startDay", {}));
    EXPECT_TRUE(day.activeSelf());
    EXPECT_FALSE(night.activeSelf());
    EXPECT_TRUE(cams[1]->activeSelf());
    EXPECT_FALSE(nightCam.activeSelf());
}

TEST_F(DayNightScene, AMissingCandidateStopsTheChoiceAtThatEntry) {
    // Has to come before build(), which copies these pointers into the component.
    cams[2] = nullptr;
    build({true, true, false});
    EXPECT_EQ(cycle->MainCam->name, "Cam1") << "entries before the gap are still looked at";
    EXPECT_EQ(log.count("MissingReference: DayNight/DayNight.Start stopped: Cams[2] is not set"),
              1);
}

TEST_F(DayNightScene, AShortCameraListIsAMissingEntryNotACrash) {
    vh::GameObject& holder = engine.createObject("DayNight");
    auto& shortList = holder.AddComponent<DayNight>();
    // An index past the end of the list gives the same log line as a null entry. Cam0 was never
    // switched off here, so it still counts as active and is chosen before the stop.
    shortList.Cams.resize(1);
    shortList.Cams[0] = cams[0];
    engine.frame(1.0f / 60);
    EXPECT_EQ(shortList.MainCam.get(), cams[0]);
    EXPECT_EQ(log.count("MissingReference: DayNight/DayNight.Start stopped: Cams[1] is not set"),
              1);
}

TEST_F(DayNightScene, NightWithoutANightCameraKeepsTheStepsBeforeIt) {
    build({true, false, false});
    // Cleared after Start has run, so the camera choice is complete and the gap is met inside
    // startNight, after the lights have swapped and the day camera has gone off.
    cycle->NightCam = nullptr;
    vh::ComponentRegistry::call(*cycle, "startNight", {});
    EXPECT_FALSE(day.activeSelf());
    EXPECT_TRUE(night.activeSelf());
    EXPECT_FALSE(cams[0]->activeSelf());
    EXPECT_EQ(
        log.count("MissingReference: DayNight/DayNight.startNight stopped: NightCam is not set"),
        1);
}

}  // namespace
