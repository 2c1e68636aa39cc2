#pragma once
// A run of the entrance screens built in code: scenes by name (each a function
// that builds its objects), an in-memory store, a fixed local clock, the
// recording audio backend and one advertising controller on a scripted network.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/ads/AdSystem.h"
#include "engine/ads/ScriptedAdNetwork.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/clock/ClockSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Preferences.h"
#include "game/monetisation/MediationManager.h"
#include "game/monetisation/TimeReward.h"
#include "game/shell/loadinBarMainMenu.h"
#include "game/shell/mainmenu.h"

namespace menus::testing {

// Scenes by name; a scene added again replaces the earlier builder. Scenes with
// no builder load empty.
class SceneTable : public vh::SceneSource {
public:
    using Builder = std::function<void(vh::Engine&)>;
    void set(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
    std::unique_ptr<vh::PreparedScene> prepare(const std::string& name, std::string&) override {
        auto it = builders_.find(name);
        return std::make_unique<Prepared>(it == builders_.end() ? Builder{} : it->second);
    }

private:
    struct Prepared : vh::PreparedScene {
        explicit Prepared(Builder b) : build(std::move(b)) {}
        void instantiate(vh::Engine& engine) override {
            if (build) build(engine);
        }
        Builder build;
    };
    std::map<std::string, Builder> builders_;
};

class MenuSceneFixture : public ::testing::Test {
protected:
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    vh::ScriptedAdNetwork* net = nullptr;
    std::shared_ptr<SceneTable> scenes = std::make_shared<SceneTable>();

    MenuSceneFixture() {
        vh::Log::setEcho(false);
        auto owned = std::make_unique<vh::ScriptedAdNetwork>();
        net = owned.get();
        engine.system<vh::AdSystem>().setService(std::move(owned));
        engine.system<vh::ClockSystem>().useFixedClock(vh::DateTime(2024, 3, 1, 12, 0, 0));
        engine.scenes().setBuildOrder({"Splash", "MainMenu", "InAppPurchase", "CrazyLevelScene",
                                       "Loading", "MainScene", "CutScene"});
        engine.scenes().setSource(scenes);
    }

    // The advertising controller of the run, as the splash scene makes it.
    vh::MediationManager& addAdController() {
        vh::GameObject& o = engine.createObject("AdsController");
        return o.AddComponent<vh::MediationManager>();
    }

    void scene(const std::string& name, SceneTable::Builder builder) {
        scenes->set(name, std::move(builder));
    }
    void load(const std::string& name) { ASSERT_TRUE(engine.scenes().loadNow(engine, name)); }
    const std::string& activeScene() { return engine.scenes().activeSceneName(); }

    void frame() { engine.frame(1 / 60.f); }
    void seconds(double s) { engine.runSeconds(s); }

    vh::RecordingAudioBackend& sounds() { return *engine.system<vh::AudioSystem>().recording(); }
    vh::DateTime now() { return engine.system<vh::ClockSystem>().now(); }
};

}  // namespace menus::testing
