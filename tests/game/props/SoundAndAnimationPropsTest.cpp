// Footsteps played from animation events, the animation freeze, and the
// object that survives scene loads.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "game/props/DontDestroyOnloadC.h"
#include "game/props/MovementSound.h"
#include "game/props/animationspeed.h"

namespace {

// Checks three small components by their effect on the engine: footsteps in the recorded audio, a
// frozen animator, and an object kept through a scene load. The first two are driven by calling
// their methods by name through the component registry, the way an animation event would name
// them. The third acts by itself once it is attached. The audio goes to a recording backend, so
// played clips can be counted and inspected.
class SmallProps : public ::testing::Test {
protected:
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    // Dereferences the backend pointer directly, so the audio system has to be using its recording
    // backend.
    vh::RecordingAudioBackend& sounds() { return *engine.system<vh::AudioSystem>().recording(); }
};

TEST_F(SmallProps, EachFootstepEventPlaysTheClipOnceOnTheObjectsEmitter) {
    vh::GameObject& walker = engine.createObject("Walker");
    auto& emitter = walker.AddComponent<vh::AudioSource>();
    emitter.volume = 0.5f;
    auto& steps = walker.AddComponent<MovementSound>();
    steps.footSound = "click";
    engine.frame(1.0f / 60);
    ASSERT_TRUE(vh::ComponentRegistry::call(steps, "PlayMoveSound", {}));
    // The second call shows that steps add up: two events give two recorded plays, not one clip
    // restarted or ignored.
    ASSERT_TRUE(vh::ComponentRegistry::call(steps, "PlayMoveSound", {}));
    EXPECT_EQ(sounds().count("click"), 2);
    const vh::PlayedSound* last = sounds().last("click");
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->oneShot);
    EXPECT_EQ(last->source, "Walker");
}

TEST_F(SmallProps, AFootstepWithoutAnEmitterIsSkippedWithALine) {
    auto& steps = engine.createObject("Ghost").AddComponent<MovementSound>();
    steps.footSound = "click";
    // No frame has run, so the missing emitter is noticed by the call itself and the log line
    // names PlayMoveSound.
    vh::ComponentRegistry::call(steps, "PlayMoveSound", {});
    EXPECT_EQ(sounds().count("click"), 0);
    EXPECT_EQ(log.count("MissingReference: Ghost/MovementSound.PlayMoveSound stopped: AudioSource "
                        "(the sound emitter) "
                        "is not set"),
              1);
}

// The animator sits on the same object as the component and is never assigned to it, so onspeed
// has to find it there. A speed of 0 holds the current pose.
TEST_F(SmallProps, OnspeedFreezesTheObjectsAnimation) {
    vh::GameObject& dancer = engine.createObject("Dancer");
    auto& animator = dancer.AddComponent<vh::Animator>();
    auto& freeze = dancer.AddComponent<animationspeed>();
    ASSERT_TRUE(vh::ComponentRegistry::call(freeze, "onspeed", {}));
    EXPECT_EQ(animator.speed, 0);
}

TEST_F(SmallProps, TheMarkedObjectAndItsChildrenOutliveASceneLoad) {
    auto source = std::make_shared<vh::FunctionSceneSource>();
    source->add("Next", [](vh::Engine& e) { e.createObject("NewSceneObject"); });
    engine.scenes().setBuildOrder({"Next"});
    engine.scenes().setSource(source);
    vh::GameObject& keeper = engine.createObject("Keeper");
    // The child carries no component of its own and survives through its parent.
    engine.createObject("Child", &keeper.transform());
    keeper.AddComponent<DontDestroyOnloadC>();
    // The control object: its disappearance proves that the old scene was really cleared, so the
    // survival of the other two means something.
    engine.createObject("SceneOnly");

    engine.scenes().LoadScene("Next");
    engine.frame(1.0f / 60);
    EXPECT_NE(engine.find("Keeper"), nullptr);
    EXPECT_NE(engine.find("Child"), nullptr);
    EXPECT_EQ(engine.find("SceneOnly"), nullptr);
    EXPECT_NE(engine.find("NewSceneObject"), nullptr);
}

}  // namespace
