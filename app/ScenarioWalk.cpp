// `walk to` / `walk path`: the thumb on the joystick steers the player to each
// point in turn, along the navigation mesh, until he stands near enough. Held up
// by something the mesh does not know, the thumb steps round it.
#include <cmath>
#include <cstdio>

#include "app/JoystickFinger.h"
#include "app/ScenarioRunner.h"
#include "app/ThumbDetour.h"
#include "app/ThumbSteering.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace vh::app {

namespace {

constexpr float kStraightWithin = 2.5f;  // no stepping round things this near the goal
constexpr float kFoeNear = 3.0f;         // an enemy this near is met, not stepped round
constexpr float kMoved = 0.25f;          // steps smaller than this count as standing still

std::string shown(const Vec3& p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return buf;
}

std::string units(double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", d);
    return buf;
}

}  // namespace

bool ScenarioRunner::foeNear(const Vec3& at) const {
    for (const char* tag : {"Enemy", "Enemy2"})
        for (const GameObject* foe : engine_.findAllWithTag(tag))
            if (ThumbSteering::groundDistance(at, foe->transform().position()) < kFoeNear)
                return true;
    return false;
}

bool ScenarioRunner::walk(const Command& c, std::string& found) {
    Joystick* first = JoystickFinger::active(engine_, found);
    if (!first) return false;
    JoystickFinger thumb(engine_, kThumb);
    if (!thumb.down(*first, found)) return false;
    // Whatever ends the walk, the thumb comes off and the game sees it.
    auto lifted = [&](bool ok) {
        thumb.lift();
        frames(1);
        return ok;
    };
    frames(1);  // it lands at the centre

    ThumbSteering steering;
    ThumbDetour detour;
    const long long limit = std::llround(c.timeout / GameSession::kFrameTime);
    long long frame = 0, stillSince = 0;
    Vec3 lastMoved{0};
    bool started = false;
    for (const ObjectPath& point : c.route) {
        while (true) {
            GameObject* target = object(point, found);
            if (!target) {
                found = "on the way to " + point.text + ": " + found;
                return lifted(false);
            }
            Joystick* stick = thumb.stick();
            if (!stick || !stick->isActiveAndEnabled()) {
                found = "the joystick went away on the way to " + point.text;
                return lifted(false);
            }
            GameObject* player = ThumbSteering::playerOf(engine_, *stick);
            if (!player) {
                found = "the joystick moves nothing and no active object is tagged Player";
                return lifted(false);
            }
            const Vec3 at = player->transform().position();
            const Vec3 goal = target->transform().position();
            if (!started || ThumbSteering::groundDistance(at, lastMoved) > kMoved) {
                started = true;
                lastMoved = at;
                stillSince = frame;
            }
            const float left = ThumbSteering::groundDistance(at, goal);
            if (left <= c.within) break;
            if (frame >= limit) {
                found = "not within " + units(c.within) + " of " + point.text + " after " +
                        units(c.timeout) + " s: " + units(left) + " units away, at " + shown(at);
                const double still = (frame - stillSince) * GameSession::kFrameTime;
                if (still >= 1) found += ", standing there for " + units(still) + " s";
                found += steering.onMesh()
                             ? ", heading for the path corner " + shown(steering.corner())
                             : ", with no path on the navigation mesh to " + shown(goal);
                return lifted(false);
            }
            const Vec2 wanted = steering.steer(engine_, *stick, *player, goal);
            // The last steps go straight: what stands at the goal is what he came for;
            // nor does he step round someone fighting or catching him.
            const bool straight = left <= kStraightWithin || foeNear(at);
            thumb.slide(straight ? wanted : detour.adjust(at, steering.corner(), wanted));
            frames(1);
            ++frame;
        }
    }
    return lifted(true);
}

}  // namespace vh::app
