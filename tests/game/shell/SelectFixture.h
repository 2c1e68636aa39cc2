#pragma once
// A run for the level select, the loading screen and the showroom: the seven
// scenes as empty stand-ins (tests fill in the one they drive), an advertising
// controller on a scripted network, and the recording audio backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/ads/AdSystem.h"
#include "engine/ads/ScriptedAdNetwork.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Preferences.h"
#include "game/monetisation/MediationManager.h"

namespace select_test {

using Outcome = vh::ScriptedAdNetwork::Outcome;

struct SelectFixture : ::testing::Test {
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    vh::ScriptedAdNetwork* net = nullptr;
    std::map<std::string, std::function<void(vh::Engine&)>> builders;

    SelectFixture() {
        vh::Log::setEcho(false);
        auto owned = std::make_unique<vh::ScriptedAdNetwork>();
        net = owned.get();
        engine.system<vh::AdSystem>().setService(std::move(owned));
        auto source = std::make_shared<vh::FunctionSceneSource>();
        for (const char* name : {"Splash", "MainMenu", "InAppPurchase", "CrazyLevelScene",
                                 "Loading", "MainScene", "CutScene"}) {
            const std::string scene = name;
            // Each scene leaves one marker object, so a test sees which one is up.
            source->add(scene, [this, scene](vh::Engine& e) {
                e.createObject(scene + "Marker");
                if (auto it = builders.find(scene); it != builders.end()) it->second(e);
            });
        }
        engine.scenes().setBuildOrder({"Splash", "MainMenu", "InAppPurchase", "CrazyLevelScene",
                                       "Loading", "MainScene", "CutScene"});
        engine.scenes().setSource(source);
    }

    void frame() { engine.frame(1 / 60.f); }
    void frames(int n) { engine.runFrames(n); }

    // A controller past its initialisation; `outcome` decides every load from now on.
    vh::MediationManager& adsController(Outcome outcome = Outcome::None) {
        net->setLoadOutcome(outcome);
        auto& ads = engine.createObject("Ads").AddComponent<vh::MediationManager>();
        frames(3);
        return ads;
    }

    void open(const std::string& scene) { ASSERT_TRUE(engine.scenes().loadNow(engine, scene)); }
    const std::string& scene() { return engine.scenes().activeSceneName(); }

    vh::RecordingAudioBackend& sounds() { return *engine.system<vh::AudioSystem>().recording(); }

    int callCount(const std::string& prefix) const {
        return static_cast<int>(
            std::count_if(net->calls().begin(), net->calls().end(),
                          [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
};

}  // namespace select_test
