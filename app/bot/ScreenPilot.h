#pragma once
// The screens around the levels, as a careful person goes through them: the
// privacy consent, the menu's hint and its mode screen (career), the showroom's
// Play, the level select's hint and the next level's button, and in the level
// scene the tutorial pages, the start panel, the rate-us prompts and the
// result windows. Each frame it taps the first button of the screen's list that
// a touch would press, then lets the screen react before the next tap.
#include <string>
#include <vector>

namespace vh {
class Engine;
}

namespace vh::app::bot {

class BotHands;

struct ScreenChoice {
    bool next = false;     // Next on the success window (else it is left open)
    bool restart = false;  // Restart on the failure windows
};

class ScreenPilot {
public:
    ScreenPilot(Engine& engine, BotHands& hands) : engine_(engine), hands_(hands) {}

    // Taps what the screen asks for; `level` (1-10) is the one to pick in the
    // level select. Returns the path it tapped, or empty.
    std::string tick(int level, ScreenChoice choice);
    // The buttons on the screen a touch would press, for a report when stuck.
    std::string tappableNow() const;

private:
    std::vector<std::string> candidates(int level, ScreenChoice choice) const;
    bool tapFirstUnder(const std::string& panel, std::string& tapped);

    Engine& engine_;
    BotHands& hands_;
    long framesSinceTap_ = 1000;
};

}  // namespace vh::app::bot
