#pragma once
// The autoplay bot: plays the career from the first launch to the last level's
// success window by the player's inputs only (taps on the canvas buttons, a
// thumb on the on-screen joystick), reading what a person sees on the screen.
// Call tick() once before every engine frame. A lost level is played again
// (Restart), up to a number of tries; a level still not won then ends the run.
#include <memory>
#include <ostream>
#include <string>

#include "app/bot/BotHands.h"
#include "app/bot/CareerReport.h"
#include "app/bot/Guardian.h"
#include "app/bot/ScreenPilot.h"
#include "engine/core/Ref.h"

namespace vh {
class Engine;
class GameObject;
}  // namespace vh

namespace vh::app::bot {

class LevelPilot;

struct AutoplaySettings {
    std::ostream* out = nullptr;    // a line a level, as each ends
    std::ostream* trace = nullptr;  // the bot's decisions, for debugging
    int maxTries = 5;               // a level not won in this many tries ends the run
    double tryLimit = 420;          // s of game time before a try is given up (Pause, Restart)
    double screenLimit = 60;        // s of real frames on one screen with nothing to tap
    int firstLevel = 1;             // where the career starts (a store that has it unlocked)
};

class AutoPlayer {
public:
    AutoPlayer(Engine& engine, AutoplaySettings settings);
    ~AutoPlayer();

    void tick();
    // Lets go of every finger and plays no more: the person takes over.
    void handBack();

    bool handedBack() const { return handedBack_; }
    bool finished() const { return finished_; }
    bool won() const { return won_; }
    const std::string& failure() const { return failure_; }
    const CareerReport& report() const { return report_; }

private:
    void playLevelScene();
    void startTry();
    void endTry(bool won, const std::string& how);
    void giveUpTry(const std::string& why);
    void fail(const std::string& why);
    LevelRecord& record();

    Engine& engine_;
    AutoplaySettings settings_;
    BotHands hands_;
    ScreenPilot screens_;
    GuardianWatch watch_;
    CareerReport report_;
    std::unique_ptr<LevelPilot> pilot_;

    int level_ = 1;             // the career level being played (1-10)
    int tries_ = 0;             // lost tries of it
    Ref<GameObject> tryScene_;  // the level director of the scene the try plays in
    double tryStart_ = 0;
    long sceneFrames_ = 0;  // frames the try's scene has run
    int seenAtStart_ = 0;
    bool caughtThisTry_ = false;
    bool resultSeen_ = false;  // the try's window has been counted
    bool givingUp_ = false;    // on the way to Pause, Restart
    std::string screen_;       // the screen the bot last tapped on
    long idleFrames_ = 0;
    bool finished_ = false;
    bool won_ = false;
    bool handedBack_ = false;
    std::string failure_;
};

}  // namespace vh::app::bot
