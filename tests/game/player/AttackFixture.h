#pragma once
// The action player for the attack tests: status, character motor, movement
// capsule, sound emitter, a clip player with three combo clips and the attack
// component, on a level floor; swings spawn the game's own attack templates.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene_data/ContentLibrary.h"
#include "game/kit/BodyAnimationC.h"
#include "game/kit/CharacterMotorC.h"
#include "game/player/AttackTriggerC.h"
#include "game/player/KillFromBehindTarget.h"
#include "game/player/StatusC.h"

namespace attack_testing {

// One physics step per frame keeps trigger and timing checks exact.
constexpr float kStep = 0.02f;
constexpr float kClipLength = 0.5f;  // every combo clip, so the end pause is 0.5 s
inline const std::vector<std::string> kCombo{"slash0", "slash1", "slash2"};

// A controller whose states are the given names and that never leaves a state by itself.
inline std::shared_ptr<vh::AnimatorController> stillController(
    const std::vector<std::string>& states) {
    auto c = std::make_shared<vh::AnimatorController>();
    c->name = "still";
    vh::AnimatorLayer layer;
    for (const std::string& s : states) {
        vh::AnimatorState state;
        state.name = s;
        state.loop = true;
        layer.states.push_back(state);
    }
    c->layers.push_back(layer);
    return c;
}

class AttackFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const char* src = std::getenv("VH_SOURCE_DIR");
        vh::LoadError error;
        ASSERT_TRUE(engine.system<vh::ContentLibrary>().open(
            std::filesystem::path(src ? src : ".") / "content", error))
            << error.message();
        vh::GameObject& ground = engine.createObject("Floor");
        ground.transform().setPosition(vh::Vec3(0, -0.5f, 0));
        ground.AddComponent<vh::BoxCollider>().size = vh::Vec3(200, 1, 200);
    }

    // The player, with the attack component configured by `setUp` before it wakes.
    template <class F>
    AttackTriggerC& makePlayer(F&& setUp) {
        player = &engine.createObject("Player");
        player->layer = 10;
        player->AddComponent<vh::CharacterController>().center = vh::Vec3(0, 1, 0);
        player->AddComponent<vh::AudioSource>();
        status = &player->AddComponent<StatusC>();
        status->atk = status->addAtk = 30;
        motor = &player->AddComponent<CharacterMotorC>();
        clips = &player->AddComponent<vh::Animation>();
        clips->playAutomatically = false;
        for (const std::string& clip : kCombo) clips->AddClip(clip, kClipLength);
        clips->AddClip("cast", 0.8f);
        point = &engine.createObject("AttackPoint", &player->transform());
        point->transform().setLocalPosition(vh::Vec3(0, 1, 1));
        auto attack = std::make_unique<AttackTriggerC>();
        attack->attackCombo = kCombo;
        attack->attackTemplate = "ComboSwing";
        attack->attackPoint = point;
        attack->sound.attackComboVoice = {"swing0", "swing1", "swing2"};
        attack->sound.hurtVoice = "ouch";
        setUp(*attack);
        AttackTriggerC& made =
            static_cast<AttackTriggerC&>(player->addComponent(std::move(attack)));
        engine.frame(kStep);  // first runs
        return made;
    }
    AttackTriggerC& makePlayer() {
        return makePlayer([](AttackTriggerC&) {});
    }

    void frames(int n) { engine.runFrames(n, kStep); }
    // Runs frames until `done` holds (at most `limit` frames); false when it never did.
    template <class F>
    bool runUntil(F&& done, int limit = 500) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine.frame(kStep);
        }
        return done();
    }
    // A press and release of the attack button around one frame.
    void tap(AttackTriggerC& a) {
        a.StartHitting();
        engine.frame(kStep);
        a.StopHitting();
    }
    // Which combo clip the clip player started last (-1: none playing).
    int playingClip() {
        for (std::size_t i = 0; i < kCombo.size(); ++i)
            if (clips->IsPlaying(kCombo[i]) && clips->state(kCombo[i])->time < 0.05f)
                return static_cast<int>(i);
        return -1;
    }
    int objectsNamed(const std::string& name) const {
        int n = 0;
        for (auto& o : engine.objects())
            if (o->name == name && !o->destroyPending()) ++n;
        return n;
    }
    vh::RecordingAudioBackend& sounds() { return *engine.system<vh::AudioSystem>().recording(); }

    vh::ScopedLogRecorder log;
    vh::Engine engine;
    vh::GameObject* player = nullptr;
    vh::GameObject* point = nullptr;
    StatusC* status = nullptr;
    CharacterMotorC* motor = nullptr;
    vh::Animation* clips = nullptr;
};

}  // namespace attack_testing
