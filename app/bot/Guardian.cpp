/*
 * Reads the player's and Vossa's state out of the game objects each frame and turns it into plain
 * values for planning. The player's state is rebuilt from nothing on each call, while hers builds
 * on what was remembered: her last target, when she reached it and whether she was chasing.
 * observe() therefore has to run regularly, or arrivals and the starts of chases are missed.
 */
#include "app/bot/Guardian.h"

#include <algorithm>

#include "app/bot/FloorDistance.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/adversaries/chasing.h"
#include "game/adversaries/hide.h"

namespace vh::app::bot {

namespace {
constexpr float kNoiseReach = 50;         // the radius grows by this while the player is heard
constexpr float kHerHaltTime = 3;         // s she stands at each waypoint
constexpr float kHerArrivalRange = 1.3f;  // her volume meets the waypoint's this near (units)
}  // namespace

// timesSeen_ is left alone, because callers take differences of it across tries.
void GuardianWatch::forgetLevel() {
    view_ = GuardianView{};
    player_ = PlayerState{};
    target_.reset();
    arrivedAt_ = -1;
    wasChasing_ = false;
}

void GuardianWatch::observe(Engine& engine, double now) {
    player_ = PlayerState{};
    if (GameObject* body = engine.findWithTag("Player")) {
        player_.present = true;
        player_.position = body->transform().position();
        if (auto* h = body->GetComponent<hide>()) {
            player_.hidden = h->B_hide;
            player_.seen = h->b_visible;
            player_.heard = h->b_noise_visible;
            player_.caught = h->b_chhangeto_backpos;
        }
    }

    GameObject* her = engine.findWithTag("Enemy2");
    auto* chaser = her ? her->GetComponent<chasing>() : nullptr;
    // Only `present` changes when she is missing; the other fields keep their last values and mean
    // nothing until it is true again.
    if (!chaser || !chaser->isActiveAndEnabled()) {
        view_.present = false;
        return;
    }
    view_.present = true;
    view_.position = her->transform().position();
    view_.facing = her->transform().forward();
    view_.chasing = chaser->modee == chasing::mode::chase;
    // Counts the change into a chase, not its frames, so one long pursuit adds 1.
    if (view_.chasing && !wasChasing_) ++timesSeen_;
    wasChasing_ = view_.chasing;
    if (auto* agent = her->GetComponent<NavMeshAgent>()) view_.speed = agent->speed;
    view_.quietRadius = chaser->detectRange;
    view_.noticeRadius = chaser->detectRange + (player_.heard ? kNoiseReach : 0);

    view_.route.clear();
    if (GameObject* route = chaser->waypoint.get())
        for (int i = 0; i < route->transform().childCount(); ++i)
            view_.route.push_back(route->transform().GetChild(i)->position());

    // Where on her route she is: the waypoint she heads for, and her halt there.
    GameObject* target = chaser->currentTarget.get();
    if (target != target_.get()) {
        target_ = target;
        arrivedAt_ = -1;
    }
    // waypointNum is the fallback for when the target is not among the route's points; a match in
    // the loop below overrides it. With 4 waypoints a value of 7 becomes 3, and the inner max
    // keeps the upper bound at 0 for an empty route.
    view_.heading =
        std::clamp(chaser->waypointNum, 0, std::max(0, static_cast<int>(view_.route.size()) - 1));
    for (std::size_t i = 0; target && i < view_.route.size(); ++i)
        if (chaser->waypoint &&
            chaser->waypoint->transform().GetChild(static_cast<int>(i)) == &target->transform())
            view_.heading = static_cast<int>(i);
    // The time is taken once per target, on the first frame within range, so standing there does
    // not restart the halt.
    if (target && !view_.chasing && arrivedAt_ < 0 &&
        floorDistance(view_.position, target->transform().position()) < kHerArrivalRange)
        arrivedAt_ = now;
    // Reached at 10.0 s and seen at 11.2 s, she has 1.8 s left; after 3 s the result stays at 0.
    view_.haltLeft =
        arrivedAt_ < 0 ? 0 : std::max(0.0f, kHerHaltTime - static_cast<float>(now - arrivedAt_));
}

}  // namespace vh::app::bot
