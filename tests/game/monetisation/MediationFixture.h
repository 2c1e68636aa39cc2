#pragma once
// A run with one advertising controller on a scripted network, an in-memory
// preferences store and a fixed local clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ads/AdSystem.h"
#include "engine/ads/ScriptedAdNetwork.h"
#include "engine/clock/ClockSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "game/monetisation/MediationManager.h"

namespace vh::testing {

using Outcome = ScriptedAdNetwork::Outcome;

struct MediationFixture : ::testing::Test {
    Engine engine;
    ScopedLogRecorder log;
    ScriptedAdNetwork* net = nullptr;
    MediationManager* ads = nullptr;

    MediationFixture() {
        Log::setEcho(false);
        auto owned = std::make_unique<ScriptedAdNetwork>();
        net = owned.get();
        engine.system<AdSystem>().setService(std::move(owned));
        engine.system<ClockSystem>().useFixedClock(DateTime(2024, 3, 1, 12, 0, 0), false);
    }

    void frame() { engine.frame(1 / 60.f); }
    void frames(int n) { engine.runFrames(n); }

    MediationManager& createController(const std::string& name = "Ads") {
        return engine.createObject(name).AddComponent<MediationManager>();
    }
    // A controller past its initialisation, every slot loaded.
    MediationManager& initialised(Outcome outcome = Outcome::Ready) {
        net->setLoadOutcome(outcome);
        ads = &createController();
        frames(3);
        return *ads;
    }
    // Lines logged since `from`.
    std::vector<std::string> linesSince(std::size_t from) const {
        const auto& all = log.lines();
        return std::vector<std::string>(all.begin() + std::min(from, all.size()), all.end());
    }
    // Index of the first recorded service call starting with `prefix`, or -1.
    int callIndex(const std::string& prefix, std::size_t from = 0) const {
        const auto& calls = net->calls();
        for (std::size_t i = from; i < calls.size(); ++i)
            if (calls[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    }
    int callCount(const std::string& prefix) const {
        return static_cast<int>(
            std::count_if(net->calls().begin(), net->calls().end(),
                          [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
};

}  // namespace vh::testing
