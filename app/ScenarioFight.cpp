// `fight`: a person's way through a fight — step up to the enemy with the
// thumb, tap the attack button, let the swing play, again, until the enemy is
// down. How many swings it takes is the fight's business, not the scenario's.
#include <cmath>
#include <string>

#include "app/ScenarioRunner.h"
#include "engine/core/Time.h"

namespace vh::app {

namespace {

constexpr double kSwingSeconds = 0.4;  // a tap's swing plays out before the next step

bool down(const GameObject* enemy) { return !enemy || !enemy->activeInHierarchy(); }

}  // namespace

bool ScenarioRunner::fight(const Command& c, std::string& found) {
    const long long limit = std::llround(c.timeout / GameSession::kFrameTime);
    const long long start = static_cast<long long>(engine_.time().frameCount);
    Command step = c;
    step.op = Op::Walk;
    step.route = {c.path};
    Command tap = c;
    tap.op = Op::Press;
    tap.path = c.path2;
    while (true) {
        std::string missing;
        if (down(object(c.path, missing))) return true;
        const long long left = limit - (static_cast<long long>(engine_.time().frameCount) - start);
        if (left <= 0) {
            found = c.path.text + " still stands after the fight's " +
                    std::to_string(std::lround(c.timeout)) + " s";
            return false;
        }
        step.timeout = left * GameSession::kFrameTime;
        if (!walk(step, found)) {
            // Fallen on the way there: the last swing did it.
            if (down(object(c.path, missing))) return true;
            return false;
        }
        if (!widget(tap, found)) return false;
        frames(heldFrames(kSwingSeconds));
    }
}

}  // namespace vh::app
