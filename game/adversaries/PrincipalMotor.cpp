/*
 * StartDelay and StartWait lead through a timed routine to StartWorking, which ends the start pose
 * and picks one of two modes. In patrol mode it enables the agent and faces the route, and
 * Startchase is left alone. Otherwise it finds the player, sets a first destination and raises
 * Startchase, which lets Update follow the player from then on.
 */
#include "game/adversaries/PrincipalMotor.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/adversaries/PatrolRoute.h"

VH_REGISTER_COMPONENT(PrincipalMotor) {
    c.method("StartDelay", &PrincipalMotor::StartDelay);
    c.method("StartWait", &PrincipalMotor::StartWait);
    c.method("StartWorking", &PrincipalMotor::StartWorking);
}

void PrincipalMotor::describe(vh::Fields& f) {
    f.field("waypoint", waypoint);
    f.field("hasStartAnim", hasStartAnim);
    f.field("player", player);
    f.field("Startchase", Startchase);
    // Run-time: its own agent, found when it first runs, and the look-at point.
    f.field("agent", agent);
    f.field("position", position);
}

void PrincipalMotor::Start() {
    agent = GetComponent<vh::NavMeshAgent>();
    if (hasStartAnim) animator().SetBool("Writing", true);
}

void PrincipalMotor::StartDelay() { StartWait(); }

void PrincipalMotor::StartWait() { StartCoroutine(waitThenStart(), "StartWait"); }

vh::Routine PrincipalMotor::waitThenStart() {
    co_await vh::seconds(kStartDelay);
    StartWorking();
}

void PrincipalMotor::StartWorking() {
    vh::Animator& anim = animator();
    if (hasStartAnim) anim.SetBool("Writing", false);
    anim.SetBool("walk", true);
    if (waypoint) {
        agent->setEnabled(true);
        auto& route = vh::Ref<NavigationAI::PatrolRoute>(GetComponent<NavigationAI::PatrolRoute>())
                          .require("PatrolRoute");
        // The character is turned to the second point, index 1, so a route with a single point is
        // refused as well as an empty one.
        if (route.patrolPoints.size() < 2)
            throw vh::MissingReference("PatrolRoute.patrolPoints[1]");
        face(route.patrolPoints[1]);
        return;
    }
    if (!player) player = gameObject().engine().findWithTag("Player");
    const vh::Vec3 target = player->transform().position();
    face(target);
    agent->SetDestination(target);
    // Raised last, once player and the first destination are set, because Update uses player
    // without checking it.
    Startchase = true;
}

void PrincipalMotor::Update() {
    // With Startchase false this leaves the agent's destination to others, such as the PatrolRoute
    // on the same object.
    if (!Startchase || !agent->enabled()) return;
    const vh::Vec3 target = player->transform().position();
    agent->SetDestination(target);
    vh::Animator& anim = animator();
    const float d = vh::vmath::distance(transform().position(), target);
    // The destination was already renewed above, so the agent keeps tracking the player while
    // pointing. The trigger is set again on every frame spent within 5 units.
    if (d <= kPointingDistance) {
        anim.SetBool("walk", false);
        anim.SetTrigger("point");
        return;
    }
    // Restores the walk after a spell of pointing, once the player is more than 5 units away.
    if (!anim.GetBool("walk")) anim.SetBool("walk", true);
    face(target);
}

// Looked up on each call instead of cached, so it also works before Start has run.
vh::Animator& PrincipalMotor::animator() const {
    return vh::Ref<vh::Animator>(GetComponentInChildren<vh::Animator>()).require("Animator");
}

void PrincipalMotor::face(const vh::Vec3& point) {
    // Turned about the vertical only, so the character stays upright.
    position = vh::Vec3(point.x, transform().position().y, point.z);
    // When the point lies straight above or below, the flattened point equals the own position and
    // gives no direction to look in.
    if (position != transform().position()) transform().LookAt(position);
}
