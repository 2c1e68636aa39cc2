#pragma once
// Runs a scenario on a game session, at a fixed frame time of 1/60 s.
//
// The game launches (position 0 of the build order) at the first command that
// is not a set-up of the device (seed, prefs, pref, delete, clock, ads), so a
// scenario can prepare the store and the clock for a "first launch". When that
// first command is `load SCENE`, that scene opens instead.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/Scenario.h"
#include "engine/core/Log.h"

namespace vh {
class ScriptedAdNetwork;
}

namespace vh::app {

class ScenarioRunner {
public:
    explicit ScenarioRunner(GameSession& session);
    ~ScenarioRunner();

    // 0 when every step passed, 1 at the first failure (reported on `err`).
    int run(const Scenario& scenario, std::ostream& out, std::ostream& err);

private:
    // Each returns false with `found` saying what it found instead.
    bool step(const Command& c, std::string& found);
    bool check(const Command& c, std::string& found);    // expectations (ScenarioChecks.cpp)
    bool device(const Command& c, std::string& found);   // ads, clock, keys (ScenarioDevices.cpp)
    bool widget(const Command& c, std::string& found);   // press and the widget expectations (ScenarioWidgets.cpp)
    void frames(long long count);
    GameObject* object(const ObjectPath& path, std::string& found);
    Component* componentOf(const Command& c, GameObject& o, std::string& found);

    GameSession& session_;
    Engine& engine_;
    std::shared_ptr<RecordingLogSink> log_;
    ScriptedAdNetwork* ads_ = nullptr;
    bool launched_ = false;
    std::vector<std::string> keysDown_;  // released after the next frame
};

}  // namespace vh::app
