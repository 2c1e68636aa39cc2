/*
 * Predicts whether a planned motion gets the player noticed or caught, by stepping a model of her
 * through the motion's samples. At each sample run() updates the player's hidden and seen state,
 * moves her along her route or after him, and then tests the gap between them. Walker does the
 * moving, on navigation mesh paths. The first catch ends the run; otherwise it goes on to the last
 * sample.
 */
#include "app/bot/Foresight.h"

#include <algorithm>

#include "app/bot/FloorDistance.h"
#include "engine/nav/NavMesh.h"

namespace vh::app::bot {

namespace {

constexpr float kHaltTime = 3;          // s at each waypoint
constexpr float kArrivedWithin = 1.3f;  // units from a waypoint where her halt starts
constexpr float kPlayerRadius = 0.4f;

// A walker on a path of corners.
struct Walker {
    Vec3 at{0};
    std::vector<Vec3> corners;
    std::size_t next = 0;

    // Without a usable path she goes straight for the goal. Corner 0 is where she stands, so
    // walking starts towards corner 1.
    void head(const Vec3& goal) {
        NavMeshPath path;
        if (NavMesh::CalculatePath(at, goal, path) && path.corners.size() >= 2)
            corners = path.corners;
        else
            corners = {at, goal};
        next = 1;
    }
    // Distance left over at a corner carries on to the next: with corners 2 and then 5 units on, a
    // step of 3 passes the first and goes 1 unit towards the second. Her height is kept, so only
    // floor distance is used up.
    void advance(float distance) {
        while (distance > 0 && next < corners.size()) {
            Vec3 to = corners[next];
            to.y = at.y;
            const float d = glm::length(to - at);
            if (d <= distance) {
                at = to;
                distance -= d;
                ++next;
            } else {
                at += (to - at) * (distance / d);
                distance = 0;
            }
        }
    }
};

}  // namespace

Outlook Foresight::run(const Motion& motion) const {
    Outlook out;
    const auto& samples = motion.samples();
    if (!her_.present || samples.empty()) return out;

    Walker her;
    her.at = her_.position;
    const std::size_t waypoints = her_.route.size();
    int heading = her_.heading;
    float halt = her_.haltLeft;
    bool chasing = her_.chasing;
    bool seen = player_.seen;
    float radius = her_.noticeRadius;
    std::vector<float> unseenAt;  // pending clears of the seen flag
    if (unseenIn_ >= 0) unseenAt.push_back(unseenIn_);
    out.noticed = chasing;
    float replan = 0;
    if (!chasing && waypoints > 0) her.head(her_.route[heading % waypoints]);
    bool wasHidden = samples.front().hidden;

    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Motion::Sample& us = samples[i];
        // The first sample takes no time, so it tests the situation as it stands before she moves.
        const float dt = i == 0 ? 0 : us.time - samples[i - 1].time;
        // The player's own inputs first: a Hide press, a Come-out press.
        if (us.hidden && !wasHidden) unseenAt.push_back(us.time + s_.unseenAfter);
        // Coming out makes him seen at once but leaves pending clears in place: a Hide at 2 s
        // still clears the flag at 7 s, even if he came out at 4 s.
        if (!us.hidden && wasHidden) seen = true;
        wasHidden = us.hidden;
        for (float& at : unseenAt)
            if (at >= 0 && us.time >= at) {
                seen = false;
                radius = her_.quietRadius;  // the noise goes with it
                at = -1;
            }

        // Her move over this step.
        if (chasing && !seen) {
            chasing = false;
            if (waypoints > 0) {
                // The modulo keeps a route of a single waypoint in range, giving index 0.
                heading = static_cast<int>(
                    1 % waypoints);  // she takes up her route after its first point
                halt = 0;
                her.head(her_.route[heading]);
            }
        }
        if (chasing) {
            // replan is 0 when a chase starts, so the first step plans a path at once and later
            // ones reuse it until replanEvery has run out.
            if ((replan -= dt) <= 0) {
                her.head(us.at);
                replan = s_.replanEvery;
            }
            her.advance(her_.speed * dt);
        } else if (waypoints > 0) {
            if (halt > 0) {
                halt -= dt;
                if (halt <= 0) {
                    heading = static_cast<int>((heading + 1) % waypoints);
                    her.head(her_.route[heading]);
                }
            } else {
                her.advance(her_.speed * dt);
                if (floorDistance(her.at, her_.route[heading]) < kArrivedWithin) halt = kHaltTime;
            }
        }

        const float gap = floorDistance(her.at, us.at);
        // Being seen is what counts here, not being out: a player who has just hidden can still be
        // noticed. With a radius of 15 the limit is 15 + 0.4 + 1.0 = 16.4 units.
        if (!chasing && seen && gap <= radius + kPlayerRadius + s_.noticeSlack) {
            chasing = true;
            out.noticed = true;
            replan = 0;
        }
        // A hidden player cannot be caught and does not count towards `closest`, which stays
        // infinite if he never comes out.
        if (!us.hidden) {
            out.closest = std::min(out.closest, gap);
            if (gap < s_.catchReach) {
                out.caught = true;
                out.caughtAt = us.time;
                return out;
            }
        }
    }
    return out;
}

}  // namespace vh::app::bot
