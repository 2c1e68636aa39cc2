#pragma once
// Small scenes for the melee enemies: a floor, a weak enemy built in code (status,
// movement capsule, sound emitter and a model child), a player that overlap
// queries find, and the game's own templates for monsters and their remains.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene_data/ContentLibrary.h"
#include "game/adversaries/WeakAI.h"
#include "game/player/StatusC.h"
#include "tests/support/LiveObjects.h"

namespace melee_testing {

constexpr float kStep = 0.02f;

class MeleeScene : public ::testing::Test {
protected:
    void SetUp() override {
        const char* src = std::getenv("VH_SOURCE_DIR");
        vh::LoadError error;
        ASSERT_TRUE(engine.system<vh::ContentLibrary>().open(
            std::filesystem::path(src ? src : ".") / "content", error))
            << error.message();
        vh::GameObject& ground = engine.createObject("Floor");
        ground.transform().setPosition(vh::Vec3(0, -0.5f, 0));
        ground.AddComponent<vh::BoxCollider>().size = vh::Vec3(400, 1, 400);
    }

    // A weak enemy at `at` facing +z, animated through an animation controller with
    // the "run" and "hurt" bools. `setUp` adjusts it before it first runs.
    template <class F>
    WeakAI& enemy(vh::Vec3 at, F&& setUp) {
        vh::GameObject& e = engine.createObject("Goblin");
        e.tag = "Enemy";
        e.transform().setPosition(at);
        e.AddComponent<vh::CharacterController>().center = vh::Vec3(0, 1, 0);
        e.AddComponent<vh::AudioSource>();
        enemyStatus = &e.AddComponent<StatusC>();
        model = &engine.createObject("Model", &e.transform());
        animator = &model->AddComponent<vh::Animator>();
        animator->setController(boolController());
        WeakAI& ai = e.AddComponent<WeakAI>();
        ai.useMecanim = true;
        ai.mainModel = model;
        ai.hurtVoice = "grunt";
        setUp(ai);
        engine.frame(kStep);
        return ai;
    }
    WeakAI& enemy(vh::Vec3 at) {
        return enemy(at, [](WeakAI&) {});
    }

    // The player as overlap queries see it: a small sphere on a kinematic body.
    vh::GameObject& player(vh::Vec3 at) {
        vh::GameObject& p = engine.createObject("Player");
        p.tag = "Player";
        p.transform().setPosition(at);
        p.AddComponent<vh::Rigidbody>().isKinematic = true;
        p.AddComponent<vh::SphereCollider>().radius = 0.1f;
        vh::Physics::SyncTransforms();
        return p;
    }

    static std::shared_ptr<vh::AnimatorController> boolController() {
        auto c = std::make_shared<vh::AnimatorController>();
        c->name = "weak";
        for (const char* name : {"run", "hurt"}) {
            vh::AnimatorParameter p;
            p.name = name;
            p.type = vh::AnimatorParameterType::Bool;
            c->parameters.push_back(p);
        }
        vh::AnimatorLayer layer;
        vh::AnimatorState idle;
        idle.name = "Idle";
        idle.loop = true;
        layer.states.push_back(idle);
        c->layers.push_back(layer);
        return c;
    }

    void frames(int n) { engine.runFrames(n, kStep); }
    vh::RecordingAudioBackend& sounds() { return *engine.system<vh::AudioSystem>().recording(); }
    int objectsNamed(const std::string& name) const { return vh::testing::countLive(engine, name); }
    vh::GameObject* live(const std::string& name) const {
        return vh::testing::findLive(engine, name);
    }

    vh::ScopedLogRecorder log;
    vh::Engine engine;
    StatusC* enemyStatus = nullptr;
    vh::GameObject* model = nullptr;
    vh::Animator* animator = nullptr;
};

}  // namespace melee_testing
