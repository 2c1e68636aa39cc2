#pragma once
// How the bot does each career level: the goals a person reads from the
// objective text, in order, and what to do at each (the button to press, how
// long the animation or fuse holds the player there). The bot's own knowledge;
// getting past Vossa on the way is LevelPilot's business.
#include <string>
#include <vector>

namespace vh::app::bot {

struct Goal {
    enum class Kind {
        Reach,  // walk to the object (it may move: a runaway is caught this way)
        Fight,  // beat every living enemy under the object with the fight button
    };
    Kind kind = Kind::Reach;
    std::string target;   // an object path, as scenarios write them
    float within = 0.4f;  // how near counts as there (a volume is met before its middle)
    std::string button;   // tapped on arrival; empty for none
    float after = 0;      // seconds the player stays there after the tap (an animation, a fuse)
    bool wins = false;    // this ends the level: no way out is needed afterwards
};

struct LevelPlan {
    int level = 0;  // 1-10
    std::string name;
    std::vector<Goal> goals;
};

// The plan of career level 1-10; an empty plan for another number.
const LevelPlan& planFor(int level);

}  // namespace vh::app::bot
