/*
 * Checks how SceneManager swaps scenes at the end of a frame, refuses unknown ones and reports the
 * progress of an asynchronous load. The fixture registers two scenes as functions that fill the
 * engine with objects, sets their order and loads "One" before each test body. Tests then ask for
 * a scene and run frames, since the request alone changes nothing yet.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace vh;

namespace {

class Counter : public Component {
    VH_COMPONENT(Counter)
public:
    // Static so that the count outlives the component it reports on; SetUp therefore has to reset
    // it.
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Counter::destroyed = 0;
        auto source = std::make_shared<FunctionSceneSource>();
        source->add("One", [](Engine& e) { e.createObject("one").AddComponent<Counter>(); });
        source->add("Two", [](Engine& e) { e.createObject("two"); });
        engine.scenes().setSource(source);
        // The position in this list is the scene's index, so LoadScene(1) means "Two".
        engine.scenes().setBuildOrder({"One", "Two"});
        ASSERT_TRUE(engine.scenes().loadNow(engine, "One"));
    }
    Engine engine;
};

TEST_F(SceneManagerTest, LoadReplacesObjectsAtEndOfFrameAndKeepsSurvivors) {
    auto& keeper = engine.createObject("keeper");
    engine.createObject("keeperChild", &keeper.transform());
    // Marks only the parent, yet its child survives the load with it.
    engine.DontDestroyOnLoad(keeper);
    EXPECT_TRUE(engine.scenes().LoadScene(1));
    EXPECT_NE(engine.find("one"), nullptr);  // not before the end of the frame
    engine.frame(0.01f);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Two");
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
    EXPECT_EQ(engine.find("one"), nullptr);
    EXPECT_NE(engine.find("two"), nullptr);
    EXPECT_NE(engine.find("keeper"), nullptr);
    EXPECT_NE(engine.find("keeperChild"), nullptr);
    EXPECT_EQ(Counter::destroyed, 1);
}

TEST_F(SceneManagerTest, UnknownSceneIsRefusedWithALogLine) {
    ScopedLogRecorder log;
    EXPECT_FALSE(engine.scenes().LoadScene("Nowhere"));
    // The build order has two entries, so index 7 names no scene.
    EXPECT_FALSE(engine.scenes().LoadScene(7));
    engine.frame(0.01f);
    EXPECT_EQ(engine.scenes().activeSceneName(), "One");
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtPointNineUntilAllowed) {
    auto op = engine.scenes().LoadSceneAsync("Two");
    // Must be set before frames run, or the load would finish by itself.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    engine.runFrames(10, 0.01f);
    // Ten frames are enough to load, so 0.9 means ready but held: the old scene stays active until
    // activation is allowed.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.scenes().activeSceneName(), "One");
    op->allowSceneActivation = true;
    engine.frame(0.01f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Two");
}

TEST_F(SceneManagerTest, AsyncProgressGrowsFrameByFrame) {
    auto op = engine.scenes().LoadSceneAsync("Two");
    std::vector<float> seen;
    // The cap of 20 frames turns a load that never ends into a failed check instead of an endless
    // loop.
    while (!op->isDone() && seen.size() < 20) {
        engine.frame(0.01f);
        seen.push_back(op->progress());
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.size(), 2u);  // the bar has frames to fill
}

}  // namespace
