/*
 * Steers a walker between a route and a pursuit. Each Update first lets the player's noise and
 * sight flags choose the mode, then lets script choose the rule that sets currentTarget, and last
 * sends the agent there and matches the animation to its progress. Waypoint triggers advance the
 * route through a delayed changeTarget. The resume point lastpoint is shared by all instances, so
 * a hand-over by one walker also moves where the others resume. Start has to run first, because
 * Update uses lm unchecked.
 */
#include "game/adversaries/chasing.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/adversaries/dogsactive.h"
#include "game/adversaries/hide.h"
#include "game/common/Gone.h"
#include "game/common/LevelDirector.h"
#include "game/common/Peer.h"
#include "game/kit/EnemyAIC.h"

VH_REGISTER_COMPONENT(chasing) {
    c.method("startMovingOnWayPoint", &chasing::startMovingOnWayPoint);
    c.method("FindClosestEnemy", &chasing::FindClosestEnemy);
    c.method("again_to_waypoint_normal", &chasing::again_to_waypoint_normal);
    c.method("detect_rpg", &chasing::detect_rpg);
    c.method("again_to_waypoint_rpg", &chasing::again_to_waypoint_rpg);
    c.method("changeTarget", &chasing::changeTarget);
    c.method("attack", &chasing::attack);
    c.method("startchasingplayer", &chasing::startchasingplayer);
    c.method("targetswitch_to_player", &chasing::targetswitch_to_player);
    c.method("waypoint_to_chase_norma", &chasing::waypoint_to_chase_norma);
    c.method("stopMoving", &chasing::stopMoving);
}

namespace {

constexpr float kNoiseReach = 50;       // added to the detection radius while the player is heard
constexpr float kWaypointHalt = 3;      // s standing at a reached waypoint
constexpr float kHandOverRange = 6;     // the kit AI's radius once the chaser has taken over
constexpr float kArrivalSlack = 0.01f;  // how far short of its stopping distance an agent may rest
const std::string kWalkClip = "Walk with carbine aimed";
const std::string kIdleClip = "idle";

}  // namespace

void chasing::describe(vh::Fields& f) {
    f.field("detectRange", detectRange);
    f.field("destination_target", destination_target);
    f.field("mainmodal", mainmodal);
    f.field("waypoint", waypoint);
    f.field("modee", modee, {"none", "chase", "waypoint", "runfromplayer"});
    f.field("script", script, {"none", "RPG", "normal"});
    f.field("use_mechanim", use_mechanim);
    f.field("waypointNum", waypointNum);
    f.field("lastwaypoint", lastwaypoint);
    // Run-time: found or set by the component itself.
    f.field("currentTarget", currentTarget);
    f.field("lm", lm);
    f.field("da", da);
    f.field("nv", nv);
    f.shown("lastpoint", lastpoint);  // shared by every chaser
}

void chasing::Start() {
    vh::Engine& engine = gameObject().engine();
    lm = engine.findObjectOfType<LevelDirector>();
    startMovingOnWayPoint();
    da = firstActiveInScene<dogsactive>();
    nv = GetComponent<vh::NavMeshAgent>();
    // A chaser that starts in chase mode swaps the route target chosen above for its pursuit
    // target.
    if (modee == mode::waypoint)
        startMovingOnWayPoint();
    else if (modee == mode::chase)
        currentTarget = destination_target;
}

void chasing::Update() {
    // Noise first, sight second: a player who is only heard is dropped again by
    // the sight check in the same frame, so noise alone never starts a pursuit.
    // Silence alone does not end a pursuit: a seen player stays pursued however
    // far they run, and the sight check alone decides when she gives up.
    // A player whose body has gone (a death) is neither seen nor heard.
    const hide* player = gone(lm->groundPlayer()) ? nullptr : &playerHide();
    const bool heard = player && player->b_noise_visible;
    const bool seen = player && player->b_visible;
    if (heard)
        FindClosestEnemy();
    else if (modee == mode::chase && !seen)
        again_to_waypoint_normal();

    if (seen)
        FindClosestEnemy();
    else if (modee == mode::chase)
        again_to_waypoint_normal();

    nv = GetComponent<vh::NavMeshAgent>();
    if (script == other_script::RPG) followKitAI();
    // FindClosestEnemy sets the mode, script and destination_target but not currentTarget. This
    // rule copies the find into currentTarget, so the agent turns to the player in the same frame.
    if (script == other_script::normal) applyTargetRule();

    vh::NavMeshAgent* agent = nv.get();
    // The destination is sent again every frame because a pursued target moves. A missing agent is
    // tolerated here, but animate below requires one.
    if ((modee == mode::chase || modee == mode::waypoint) && agent)
        if (vh::GameObject* target = currentTarget.get())
            agent->SetDestination(target->transform().position());
    animate();
}

hide& chasing::playerHide() const {
    return vh::Ref<hide>(lm->groundPlayer()->GetComponent<hide>())
        .require("hide on m_groundPlayer");
}

void chasing::applyTargetRule() {
    if (modee == mode::chase)
        currentTarget = destination_target;
    else if (modee == mode::waypoint)
        again_to_waypoint_rpg();
}

// detect_rpg leaves the kit AI in Pausing, so the Moving branch does not repeat next frame unless
// that AI starts moving again. A repeat would store the zeroed waypointNum in lastpoint and lose
// the place on the route. The Idle branch acts only when there is no target yet.
void chasing::followKitAI() {
    EnemyAIC& ai = vh::Ref<EnemyAIC>(GetComponent<EnemyAIC>()).require("EnemyAIC");
    if (ai.followState == AIState::Moving)
        detect_rpg();
    else if (ai.followState == AIState::Idle && !currentTarget)
        applyTargetRule();
}

void chasing::animate() {
    vh::NavMeshAgent& agent = nv.require("NavMeshAgent");
    // While a path is still being computed the remaining distance says nothing useful, so the
    // current animation is left running.
    if (agent.pathPending() || !agent.enabled()) return;
    // Without a path the agent stands: idle, although its distance reads infinite.
    // The agent comes to rest a hair beyond its stopping distance, hence the slack.
    const bool walking =
        agent.hasPath() && agent.remainingDistance() >= agent.stoppingDistance + kArrivalSlack;
    // With a stopping distance of 2, an agent resting at 2.005 is idle and one at 2.02 is walking,
    // since the limit is 2.01.
    vh::GameObject& model = *mainmodal;
    if (use_mechanim) {
        vh::Ref<vh::Animator>(model.GetComponent<vh::Animator>())
            .require("Animator on mainmodal")
            .SetBool("walk", walking);
    } else {
        vh::Ref<vh::Animation>(model.GetComponent<vh::Animation>())
            .require("Animation on mainmodal")
            .CrossFade(walking ? kWalkClip : kIdleClip);
    }
}

// Without a route the old target and lastwaypoint stay as they are. With one, the walk begins at
// the present waypointNum, not necessarily at child 0, and an index without a child clears the
// target.
void chasing::startMovingOnWayPoint() {
    vh::GameObject* route = waypoint.get();
    if (!route) return;
    lastwaypoint = route->transform().childCount() - 1;
    vh::Transform* child = route->transform().GetChild(waypointNum);
    currentTarget = child ? &child->gameObject() : nullptr;
}

void chasing::FindClosestEnemy() {
    // With the default detectRange of 15, a noisy player is looked for within 15 + 50 = 65 units.
    const float radius = detectRange + (playerHide().b_noise_visible ? kNoiseReach : 0.0f);
    const vh::Vec3 here = transform().position();
    vh::Collider* nearest = nullptr;
    float nearestSq = 0;
    for (vh::Collider* c : vh::Physics::OverlapSphereWithTag(here, radius, "Player")) {
        const vh::Vec3 offset = c->transform().position() - here;
        // Squared distances give the same order as real ones and spare the square root. On a tie
        // the collider met first is kept.
        const float sq = glm::dot(offset, offset);
        if (!nearest || sq < nearestSq) {
            nearest = c;
            nearestSq = sq;
        }
    }
    // Finding nobody changes nothing, so a pursuit already under way keeps its mode and its
    // target.
    if (!nearest) return;
    destination_target = &nearest->gameObject();
    modee = mode::chase;
    script = other_script::normal;
}

// The index is passed by reference so that the caller's waypointNum is wrapped as well. On a route
// of 5 children, index 5 becomes 0 and 7 becomes 2; the latter can happen because lastpoint may
// come from a longer route. An empty route skips the modulo, which would divide by zero.
vh::GameObject* chasing::routeChild(int& index) const {
    const vh::Transform& route = waypoint->transform();
    const int count = route.childCount();
    if (count > 0 && index >= count) index %= count;
    vh::Transform* child = route.GetChild(index);
    return child ? &child->gameObject() : nullptr;
}

// Can be called repeatedly without skipping waypoints, because it counts from lastpoint and does
// not change it. Setting script to none keeps both target rules off, so the trigger-driven route
// steps stay in force.
void chasing::again_to_waypoint_normal() {
    modee = mode::waypoint;
    waypointNum = lastpoint + 1;
    currentTarget = routeChild(waypointNum);
    script = other_script::none;
}

// The order matters: waypointNum is saved before it is zeroed. If this happens during the halt
// after the last waypoint, -1 is saved and the route later resumes at -1 + 1 = 0.
void chasing::detect_rpg() {
    lastpoint = waypointNum;
    waypointNum = 0;
    EnemyAIC& ai = vh::Ref<EnemyAIC>(GetComponent<EnemyAIC>()).require("EnemyAIC");
    ai.detectRange = kHandOverRange;
    ai.followState = AIState::Pausing;
    currentTarget = destination_target;
    modee = mode::chase;
}

void chasing::again_to_waypoint_rpg() {
    waypointNum = lastpoint + 1;
    currentTarget = routeChild(waypointNum);
    // waypoint_to_chase_norma switches the agent off, so returning to the route has to switch it
    // on again.
    nv.require("NavMeshAgent").setEnabled(true);
}

void chasing::OnTriggerEnter(vh::Collider& other) {
    if (!other.CompareTag("WayPoint")) return;
    // On a route of 4 waypoints lastwaypoint is 3. Reaching it sets -1 here, and changeTarget
    // makes that 0 after the halt. Until then currentTarget is still the reached waypoint, which
    // is what keeps the walker standing there.
    if (waypointNum >= lastwaypoint) waypointNum = -1;
    Invoke(
        kWaypointHalt, [this] { changeTarget(); }, "changeTarget");
}

void chasing::changeTarget() {
    waypointNum += 1;
    // If there is no such child the old target is kept, although waypointNum has already moved on.
    if (vh::Transform* child = waypoint->transform().GetChild(waypointNum))
        currentTarget = &child->gameObject();
}

void chasing::attack() {
    vh::Ref<vh::Animator>(mainmodal->GetComponent<vh::Animator>())
        .require("Animator on mainmodal")
        .SetTrigger("attack");
}

void chasing::startchasingplayer() { currentTarget = destination_target; }

void chasing::targetswitch_to_player() { modee = mode::chase; }

// Saves the route position the way detect_rpg does, but aims at the dog object and disables the
// agent. The saved position and chase mode are already in place when a missing dog throws.
void chasing::waypoint_to_chase_norma() {
    lastpoint = waypointNum;
    waypointNum = 0;
    modee = mode::chase;
    vh::GameObject* dog = da.require("dogsactive").germanshepherds.get();
    if (!dog) throw vh::MissingReference("dogsactive.germanshepherds");
    currentTarget = dog;
    nv.require("NavMeshAgent").setEnabled(false);
}

void chasing::stopMoving() {
    // With no target, Update sends the agent no further destination. The mode is left alone, so a
    // pursuit under the normal script fills the target in again.
    currentTarget.reset();
    waypointNum = 0;
}
