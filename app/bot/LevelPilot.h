#pragma once
// Plays one try of a career level by the player's inputs: the plan's goals in
// turn, with Vossa hunting. Every quarter second it plays the next moves
// forward against her (Foresight): it goes on with the goal while she cannot
// catch the player on the way there and out again, else it runs to the hiding
// place she cannot reach him before, hides (the Hide button) and comes out
// (Come out) once she has given up and the goal is clear; or it stands still
// while that is safe. The joystick is steered along the navigation mesh round
// lit laser fences and noisy props; buttons are tapped where they show.
#include <ostream>
#include <string>
#include <vector>

#include "app/ThumbSteering.h"
#include "app/bot/Foresight.h"
#include "app/bot/HouseMap.h"
#include "app/bot/LevelPlans.h"
#include "app/bot/SteeringTrim.h"

namespace vh {
class Engine;
class GameObject;
}  // namespace vh

namespace vh::app::bot {

class BotHands;
class GuardianWatch;

class LevelPilot {
public:
    LevelPilot(Engine& engine, BotHands& hands, const GuardianWatch& watch, const LevelPlan& plan,
               std::ostream* trace = nullptr);

    // One frame of play: call before the engine runs the frame.
    void tick();

    int hides() const { return hides_; }
    // Why this try cannot go on (a goal the bot cannot get done); empty while it can.
    const std::string& stuck() const { return stuck_; }

private:
    enum class Mode { Goal, ToHideout, Hidden, Holding, Fleeing };

    // A look ahead at the goal, walking or running.
    struct Look {
        Outlook outlook;
        bool run = false;
    };

    // Deciding.
    void decide(double now);
    Look goalLook(const Vec3& from, bool fromHiding, double now);
    Outlook goalOutlook(const Vec3& from, bool fromHiding, double now, float speed);
    Motion goalMotion(const Vec3& from, bool fromHiding, float speed, bool& possible);
    bool chooseHideout(const Vec3& from, double now);
    // Nowhere to hide in time: run for the place she reaches last, and look again.
    void flee(const Vec3& from, double now);
    Foresight foresight(double now) const;
    bool safeToStart(const Outlook& o) const;
    void enter(Mode mode, const std::string& why);

    // Doing.
    void runGoal(double now);
    void runFight(double now, const Goal& goal);
    void runToHideout(double now);
    bool goTo(const Vec3& target, float within, double now, bool run);
    void nextGoal();
    void resetGoalState();
    bool tapIfShown(const std::string& path);
    // A few steps off the way to `toward`: aside (side +1 / -1) or, with 0, back.
    void stepAside(const Vec3& toward, int side, double now);
    bool steerTo(const Vec3& point, double now);

    // Reading.
    GameObject* object(const std::string& path) const;
    GameObject* nearestEnemy(const Goal& goal, float& distance) const;
    bool goalTarget(const Goal& goal, Vec3& at) const;
    Vec3 playerAt() const;
    void say(const std::string& line) const;

    Engine& engine_;
    BotHands& hands_;
    const GuardianWatch& watch_;
    const LevelPlan& plan_;
    std::ostream* trace_;
    HouseMap map_;
    ThumbSteering steering_;
    SteeringTrim trim_;
    float walkSpeed_ = 1.8f;  // what the bot reckons the player walks at (units/s)
    float runSpeed_ = 4.5f;   // and runs at, with the run key held
    bool running_ = false;    // the goal is run to

    Mode mode_ = Mode::Goal;
    std::size_t goal_ = 0;
    bool arrived_ = false;
    bool tapped_ = false;
    double arrivedAt_ = 0, tappedAt_ = 0;
    int attempts_ = 0;  // arrivals at this goal without its button showing
    double nextSwing_ = 0;

    int hideout_ = -1;  // index in the map's hiding places
    Vec3 fleeTo_{0};
    std::vector<int> shut_;  // hiding places found switched off with the player beside them
    double reachedHideoutAt_ = -1;
    bool hideThere_ = true;         // hide on arrival; unseen, the bot only steps aside there
    std::vector<double> unseenAt_;  // when pending Hide presses make the player unseen
    double hidAt_ = 0;
    int hides_ = 0;

    std::vector<Vec3> route_;
    Vec3 routeTarget_{0};
    bool routeDetoured_ = false;
    std::size_t corner_ = 1;
    double replanAt_ = 0;
    Vec3 lastPosition_{0};
    double movedAt_ = 0;
    double nudgeUntil_ = 0;
    float nearest_ = 0;    // the nearest the player has come to the route's target
    double nearerAt_ = 0;  // when he last came nearer
    double pathless_ = 0;  // seconds the goal has had no path
    double pathlessAt_ = -1;
    double goalSince_ = -1;  // when the bot took up this goal
    Vec3 sidestep_{0};       // where a sidestep goes (world)
    int stalls_ = 0;

    double nextDecision_ = 0;
    double nowCache_ = 0;  // the time of the look ahead under way
    int clearLooks_ = 0;   // looks ahead in a row that found the goal safe to start
    double lastSpeedSample_ = -1;
    Vec3 speedFrom_{0};
    std::string stuck_;
};

}  // namespace vh::app::bot
