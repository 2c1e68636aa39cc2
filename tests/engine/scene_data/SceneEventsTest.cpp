/*
 * Checks that a SceneEvents component fires its bindings at the right moments: on enabling, on
 * start, after a delay and on trigger contact. Each test loads the same scene, in which Door's
 * events call methods on a probe in Listener, and then reads the probe's hit count and last
 * arguments. Distinct arguments tell which event fired.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene_data/SceneBuilder.h"
#include "engine/scene_data/SceneEvents.h"
#include "engine/scene_data/SceneFiles.h"

namespace vh::test {
namespace {

class SceneEventsTest : public ::testing::Test {
protected:
    // A failed ASSERT here ends SetUp and keeps GoogleTest from running the test body, so the
    // tests can use the pointers without checking them.
    void SetUp() override {
        LoadError error;
        doc = SceneFiles::parseScene(R"({"objects": [
          {"name": "Listener", "components": [{"type": "SceneDataProbe"}]},
          {"name": "Door", "components": [{"type": "SceneEvents",
             "onEnable": [{"target": "Listener", "call": "SceneDataProbe.hitWith", "args": [1, "enable"]}],
             "onStart": [{"target": "Listener", "call": "SceneDataProbe.hitWith", "args": [2, "start"]}],
             "delay": 0.5,
             "onDelay": [{"target": "Listener", "call": "SceneDataProbe.hitWith", "args": [3, "delay"]}],
             "triggerTag": "Player",
             "onTriggerEnter": [{"target": "Listener", "call": "SceneDataProbe.hitWith", "args": [4, "enter"]}],
             "onTriggerExit": [{"target": "Listener", "call": "SceneDataProbe.pointAt", "args": ["Door"]}]}]}
        ]})",
                                     "events.json", error);
        ASSERT_TRUE(doc) << error.message();
        SceneBuilder builder(*doc);
        ASSERT_TRUE(builder.check(error));
        builder.build(engine);
        // The engine owns both components; these are plain pointers, valid only while the objects
        // exist.
        listener = engine.find("Listener")->GetComponent<SceneDataProbe>();
        events = engine.find("Door")->GetComponent<SceneEvents>();
    }

    Engine engine;
    std::shared_ptr<const SceneDocument> doc;
    SceneDataProbe* listener = nullptr;
    SceneEvents* events = nullptr;
};

TEST_F(SceneEventsTest, EnableStartAndDelayFireInOrder) {
    EXPECT_EQ(listener->lastString, "enable");  // at build end, before any frame
    engine.frame(1 / 60.f);
    EXPECT_EQ(listener->lastString, "start");
    // Together with the first frame about 0.42 s have passed, short of the 0.5 s delay, so only
    // the enable and start calls have been counted. The next 0.2 s cross it.
    engine.runSeconds(0.4);
    EXPECT_EQ(listener->hits, 2);
    engine.runSeconds(0.2);
    EXPECT_EQ(listener->hits, 3);
    EXPECT_EQ(listener->lastString, "delay");
    engine.runSeconds(2);
    EXPECT_EQ(listener->hits, 3);  // once only

    GameObject* door = engine.find("Door");
    // No frame runs between switching off and on, so the one added hit comes straight from
    // enabling; start does not fire again.
    door->SetActive(false);
    door->SetActive(true);
    EXPECT_EQ(listener->hits, 4);
    EXPECT_EQ(listener->lastString, "enable");
}

TEST_F(SceneEventsTest, DelayWaitsInGameTime) {
    engine.frame(1 / 60.f);
    // With a time scale of 0, three seconds of frames add no game time and the delay stands still.
    // After the scale returns to 1, 0.6 s is enough to pass 0.5.
    engine.time().timeScale = 0;
    engine.runSeconds(3);
    EXPECT_EQ(listener->hits, 2);
    engine.time().timeScale = 1;
    engine.runSeconds(0.6);
    EXPECT_EQ(listener->hits, 3);
}

TEST_F(SceneEventsTest, TriggerBindingsFireOnlyForTheTag) {
    engine.frame(1 / 60.f);
    GameObject& player = engine.createObject("Player");
    player.tag = "Player";
    auto& playerCollider = player.AddComponent<BoxCollider>();
    GameObject& dog = engine.createObject("Dog");
    auto& dogCollider = dog.AddComponent<BoxCollider>();

    const int before = listener->hits;
    // The handlers are called directly, so the test depends on neither positions nor a physics
    // step.
    events->OnTriggerEnter(dogCollider);
    EXPECT_EQ(listener->hits, before);
    events->OnTriggerEnter(playerCollider);
    EXPECT_EQ(listener->hits, before + 1);
    EXPECT_EQ(listener->lastString, "enter");
    events->OnTriggerExit(playerCollider);
    EXPECT_EQ(listener->lastObject.get(), engine.find("Door"));

    events->triggerTag.clear();  // any collider
    events->OnTriggerEnter(dogCollider);
    // Three calls got through: the player's enter, the player's exit (pointAt counts as a hit too)
    // and now the dog's enter. The dog's first try added nothing.
    EXPECT_EQ(listener->hits, before + 3);
}

// The listener pointer from SetUp dangles once Listener is destroyed, so this test judges by the
// log instead of the probe.
TEST_F(SceneEventsTest, AMissingTargetStopsOnlyThatCall) {
    engine.frame(1 / 60.f);
    GameObject* l = engine.find("Listener");
    engine.Destroy(*l);
    engine.frame(1 / 60.f);
    // A second copy of the same binding shows that one stopped call does not hold back the next:
    // each logs its own line, hence the count of 2. Appending a vector's own element is allowed
    // even if it reallocates.
    events->onTriggerEnter.push_back(events->onTriggerEnter.front());
    GameObject& player = engine.createObject("P");
    player.tag = "Player";
    auto& c = player.AddComponent<BoxCollider>();
    ScopedLogRecorder log;
    events->OnTriggerEnter(c);
    EXPECT_EQ(
        log.count(
            "MissingReference: binding SceneDataProbe.hitWith stopped: its target is not set"),
        2);
}

}  // namespace
}  // namespace vh::test
