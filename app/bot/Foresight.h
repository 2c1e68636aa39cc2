#pragma once
// Plays a planned motion of the player forward against a model of Vossa built
// from what the bot sees: on her route she walks to each waypoint in turn and
// stands there 3 s; she notices a seen player inside her radius and then walks
// at him along the navigation mesh until he has been hidden for 5 s (coming out
// makes him seen again); she catches a player who is out when she reaches him.
// The answer: is he caught, is he noticed, and how near she comes.
#include <limits>
#include <vector>

#include "app/bot/Guardian.h"
#include "app/bot/Motion.h"

namespace vh::app::bot {

struct Outlook {
    bool caught = false;
    bool noticed = false;  // she is after him at some point (or already was)
    float caughtAt = -1;   // seconds from now
    float closest = std::numeric_limits<float>::infinity();  // her nearest, while he is out (units)
};

struct ForesightSettings {
    float catchReach = 1.8f;   // her middle this near a player who is out catches him (units)
    float noticeSlack = 1.0f;  // added to her radius, for safety (units)
    float unseenAfter = 5;     // s after a Hide press
    float replanEvery = 0.5f;  // s between two paths of her pursuit
};

class Foresight {
public:
    // `unseenIn`: seconds until a pending Hide press makes the player unseen (< 0: none).
    Foresight(const GuardianView& her, const PlayerState& player, float unseenIn = -1,
              ForesightSettings settings = {})
        : her_(her), player_(player), unseenIn_(unseenIn), s_(settings) {}

    Outlook run(const Motion& motion) const;

private:
    GuardianView her_;
    PlayerState player_;
    float unseenIn_;
    ForesightSettings s_;
};

}  // namespace vh::app::bot
