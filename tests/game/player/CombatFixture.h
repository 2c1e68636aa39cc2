#pragma once
// Small fights for the status and attack-object tests: fighters with a status and
// a kinematic body, attack objects as trigger volumes, the game's own templates,
// and a level director that only counts the failures it is told of.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene_data/ContentLibrary.h"
#include "game/common/LevelObjectsController.h"
#include "game/levels/LevelManager.h"
#include "game/player/BulletStatusC.h"
#include "game/player/StatusC.h"
#include "tests/support/LiveObjects.h"

namespace combat_testing {

// One physics step per frame, so a volume placed this frame is entered next frame.
constexpr float kStep = 0.02f;

class FailCountingDirector : public LevelManager {
public:
    int fails = 0;
    void TriggerFail() override { ++fails; }
};

class CombatFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const char* src = std::getenv("VH_SOURCE_DIR");
        vh::LoadError error;
        ASSERT_TRUE(engine.system<vh::ContentLibrary>().open(
            std::filesystem::path(src ? src : ".") / "content", error))
            << error.message();
    }

    // A fighter that attack objects can enter: kinematic body and a capsule.
    StatusC& fighter(const std::string& name, const std::string& tag, vh::Vec3 at = vh::Vec3(0)) {
        vh::GameObject& g = engine.createObject(name);
        g.tag = tag;
        g.transform().setPosition(at);
        g.AddComponent<vh::Rigidbody>().isKinematic = true;
        g.AddComponent<vh::CapsuleCollider>().center = vh::Vec3(0, 1, 0);
        return g.AddComponent<StatusC>();
    }

    // An attack object: a trigger sphere with its bullet status, not yet set up.
    BulletStatusC& attack(vh::Vec3 at, const std::string& name = "Swing") {
        vh::GameObject& g = engine.createObject(name);
        g.transform().setPosition(at);
        auto& sphere = g.AddComponent<vh::SphereCollider>();
        sphere.radius = 0.5f;
        sphere.isTrigger = true;
        auto& bullet = g.AddComponent<BulletStatusC>();
        bullet.Popup = "DamagePopup";
        return bullet;
    }

    // An attack at `at` set up by `owner` with a fixed roll of `total`.
    BulletStatusC& shot(vh::Vec3 at, const std::string& tag, vh::GameObject* owner, int total) {
        BulletStatusC& b = attack(at);
        b.Setting(0, 0, tag, owner);
        b.totalDamage = total;
        return b;
    }

    void step(int frames = 2) { engine.runFrames(frames, kStep); }

    int objectsNamed(const std::string& name) const { return vh::testing::countLive(engine, name); }
    vh::GameObject* live(const std::string& name) const {
        return vh::testing::findLive(engine, name);
    }

    vh::ScopedLogRecorder log;
    vh::Engine engine;
};

}  // namespace combat_testing
