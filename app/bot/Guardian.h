#pragma once
// What the bot sees of Vossa each frame, as a person watching the screen would:
// where she is and which way she faces, whether she is after the player, the
// radius she notices the player in, her patrol route and where on it she is
// heading, and how long she has stood at her last waypoint. It also counts the
// times she set off after the player.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vh {
class Engine;
class GameObject;
}  // namespace vh

namespace vh::app::bot {

struct GuardianView {
    bool present = false;  // she is in the level and walking
    Vec3 position{0};
    Vec3 facing{0, 0, 1};
    bool chasing = false;     // after the player
    float speed = 2.5f;       // units per second
    float noticeRadius = 15;  // from her middle to the player's capsule (units)
    float quietRadius = 15;   // the same once the noise is forgotten
    std::vector<Vec3> route;  // her waypoints, in order
    int heading = 0;          // the waypoint she walks to
    float haltLeft = 0;       // seconds she still stands at the waypoint she reached
};

// The player's own state that the guardian reads: the bot knows it too.
struct PlayerState {
    bool present = false;
    Vec3 position{0};
    bool hidden = false;  // in a hiding place
    bool seen = false;    // she can see the player (coming out of hiding makes it so)
    bool heard = false;   // a bump into a noisy prop widened her radius
    bool caught = false;  // she reached him: the death camera is on its way
};

class GuardianWatch {
public:
    void observe(Engine& engine, double now);
    void forgetLevel();  // a new try: the counts go on, what was seen of the route goes

    const GuardianView& view() const { return view_; }
    const PlayerState& player() const { return player_; }
    int timesSeen() const { return timesSeen_; }

private:
    GuardianView view_;
    PlayerState player_;
    Ref<GameObject> target_;  // the waypoint she was heading for
    double arrivedAt_ = -1;   // when she reached it, or -1
    bool wasChasing_ = false;
    int timesSeen_ = 0;
};

}  // namespace vh::app::bot
