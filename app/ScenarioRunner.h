#pragma once
// Runs a scenario on a game session, at a fixed frame time of 1/60 s.
//
// The game launches (position 0 of the build order) at the first command that
// is not a set-up of the device (seed, prefs, pref, delete, clock, ads), so a
// scenario can prepare the store and the clock for a "first launch". When that
// first command is `load SCENE`, that scene opens instead.
//
// Any log line holding " stopped" (a guard that stopped a call) fails the run at
// its end unless an `expect stopped "TEXT"` of the scenario covers it; and each
// such expectation must have met its line by then.
#include <functional>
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
    bool check(const Command& c, std::string& found);   // expectations (ScenarioChecks.cpp)
    bool device(const Command& c, std::string& found);  // ads, clock, keys (ScenarioDevices.cpp)
    bool widget(const Command& c,
                std::string& found);  // press and the widget expectations (ScenarioWidgets.cpp)
    bool inputs(const Command& c,
                std::string& found);  // held keys, the joystick, touches (ScenarioInputs.cpp)
    bool walk(const Command& c, std::string& found);  // steering by the joystick (ScenarioWalk.cpp)
    bool fight(const Command& c,
               std::string& found);      // walk and tap until the enemy is down (ScenarioFight.cpp)
    bool foeNear(const Vec3& at) const;  // an enemy close by: no stepping round
    // The stopped lines against the `expect stopped` lines (ScenarioStopped.cpp):
    // false with one message per fault. Once `finished`, an expectation that met
    // no line is a fault and each one met counts in `passed`.
    bool stoppedLines(const Scenario& scenario, bool finished, int& passed,
                      std::vector<std::string>& faults) const;
    // Frames of held input in `seconds`: at least one.
    static long long heldFrames(double seconds);
    void frames(long long count);
    GameObject* object(const ObjectPath& path, std::string& found);
    Component* componentOf(const Command& c, GameObject& o, std::string& found);

    // The scenario's fingers; the mouse is finger 0.
    static constexpr int kThumb = 1;   // on the joystick
    static constexpr int kFinger = 2;  // `touch`

    GameSession& session_;
    Engine& engine_;
    std::shared_ptr<RecordingLogSink> log_;
    ScriptedAdNetwork* ads_ = nullptr;
    bool launched_ = false;
    std::vector<std::string> keysDown_;  // released after the next frame
    std::function<void()>
        beforeFrame_;  // the desktop's keys on the joystick, in builds that have them
};

}  // namespace vh::app
