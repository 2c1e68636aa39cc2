/*
 * Checks a loading screen that takes a scene name from the store, loads that scene while an
 * image's fill follows the progress, and opens it after a pause on the full bar. The constructor
 * registers the builder for the "Loading" scene, open brings it up, and running frames or seconds
 * drives the sequence. Anything the store should hold is written before open, so the screen finds
 * it on its first run.
 */
#include <string>

#include "SelectFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/common/ProgressKeys.h"
#include "game/shell/loadingscene.h"

namespace select_test {
namespace {

using vh::Prefs;

struct LoadingSceneTest : SelectFixture {
    vh::Ref<loadingscene> screen;
    vh::Ref<vh::GameObject> visuals;
    vh::Ref<vh::Image> bar;

    LoadingSceneTest() {
        builders["Loading"] = [this](vh::Engine& e) {
            vh::GameObject& load = e.createObject("LoadObj");
            // The filler is a child of LoadObj, so hiding LoadObj hides the bar with it.
            vh::GameObject& filler = e.createObject("Filler", &load.transform());
            auto& image = filler.AddComponent<vh::Image>();
            // Starts the bar empty, so any fill seen later comes from the load.
            image.setFillAmount(0);
            auto& s = e.createObject("Loading").AddComponent<loadingscene>();
            s.loadObj = &load;
            s.loadingBarFiller = &image;
            screen = &s;
            visuals = &load;
            bar = &image;
        };
    }
    float fill() const { return bar->fillAmount(); }
};

TEST_F(LoadingSceneTest, WithNoSceneStoredItOpensTheLevelScene) {
    open("Loading");
    frame();
    EXPECT_TRUE(log.contains("Loading Scene: MainScene"));
    EXPECT_EQ(screen->levelName, "MainScene");
    // Two seconds cover the few frames of loading and the one-second pause that follows.
    engine.runSeconds(2);
    EXPECT_EQ(scene(), "MainScene");
}

TEST_F(LoadingSceneTest, OpensTheSceneTheStoreNames) {
    Prefs::SetString(keys::Scene, "CrazyLevelScene");
    open("Loading");
    engine.runSeconds(2);
    EXPECT_TRUE(log.contains("Loading Scene: CrazyLevelScene"));
    EXPECT_EQ(scene(), "CrazyLevelScene");
}

TEST_F(LoadingSceneTest, TheBarFollowsTheLoadAndTheFullBarShowsForASecondBeforeTheSceneOpens) {
    open("Loading");
    frame();  // first run: the load starts, the bar is still empty
    EXPECT_FLOAT_EQ(fill(), 0);
    frame();
    EXPECT_NEAR(fill(), 0.3f / 0.9f, 1e-4);
    frame();
    EXPECT_NEAR(fill(), 0.6f / 0.9f, 1e-4);
    frame();
    EXPECT_FLOAT_EQ(fill(), 1);  // held at 0.9 until activation is allowed
    const double held = vh::Time::time();
    while (scene() == "Loading" && vh::Time::time() - held < 3) frame();
    EXPECT_EQ(scene(), "MainScene");
    // The tolerance is three frames at 60 a second, or 0.05 s, since the scene can only change on
    // a frame.
    EXPECT_NEAR(vh::Time::time() - held, 1.0, 3.0 / 60);
}

TEST_F(LoadingSceneTest, TheFullBarWaitsInGameTime) {
    open("Loading");
    // Four frames are what the load needs to fill the bar, so time stops just as the pause begins.
    frames(4);
    vh::Time::setTimeScale(0);
    // At 60 frames a second this is 5 s of real frames, far past the pause, yet with a time scale
    // of 0 no game time passes.
    frames(300);
    EXPECT_EQ(scene(), "Loading");
    EXPECT_FLOAT_EQ(fill(), 1);
    vh::Time::setTimeScale(1);
    engine.runSeconds(1.2);
    EXPECT_EQ(scene(), "MainScene");
}

// The name is logged before the load is found to be impossible, so the log line appears even
// though no scene opens.
TEST_F(LoadingSceneTest, AStoredNameThatIsNoSceneHidesTheVisualsAndStays) {
    Prefs::SetString(keys::Scene, "Attic");
    open("Loading");
    frames(5);
    EXPECT_TRUE(log.contains("Loading Scene: Attic"));
    EXPECT_EQ(scene(), "Loading");
    EXPECT_FALSE(visuals->activeSelf());
}

TEST_F(LoadingSceneTest, AMissingBarStopsTheSequence) {
    open("Loading");
    // Cleared after open but before any frame has run, so the sequence has no bar from its start.
    screen->loadingBarFiller.reset();
    engine.runSeconds(2);
    EXPECT_EQ(scene(), "Loading") << "the sequence ended at the missing bar";
    // Staying on "Loading" could also mean a routine that waits forever; this shows that it has
    // ended.
    EXPECT_FALSE(screen->isRoutineRunning("LoadAsyncScene"));
}

}  // namespace
}  // namespace select_test
