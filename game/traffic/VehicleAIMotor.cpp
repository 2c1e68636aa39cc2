/*
 * StartDelay and StartWait lead, after a pause, to StartWorking, which picks one of two roles by
 * waypoint: face along a patrol route, or go after the player. Only the second sets Startchase,
 * the flag that lets Update refresh the destination each frame. Start must run before
 * StartWorking, since it finds the agent both roles use.
 */
#include "game/traffic/VehicleAIMotor.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/adversaries/PatrolRoute.h"

VH_REGISTER_COMPONENT(VehicleAIMotor) {
    c.method("StartDelay", &VehicleAIMotor::StartDelay);
    c.method("StartWait", &VehicleAIMotor::StartWait);
    c.method("StartWorking", &VehicleAIMotor::StartWorking);
}

void VehicleAIMotor::describe(vh::Fields& f) {
    f.field("Radius", Radius);
    f.field("waypoint", waypoint);
    f.field("player", player);
    f.field("Startchase", Startchase);
    // Run-time: its own agent, found when it first runs, and the look-at point.
    f.field("agent", agent);
    f.field("position", position);
}

void VehicleAIMotor::Start() { agent = GetComponent<vh::NavMeshAgent>(); }

void VehicleAIMotor::StartDelay() { StartWait(); }

void VehicleAIMotor::StartWait() { StartCoroutine(waitThenStart(), "StartWait"); }

vh::Routine VehicleAIMotor::waitThenStart() {
    co_await vh::seconds(kStartDelay);
    StartWorking();
}

void VehicleAIMotor::StartWorking() {
    if (waypoint) {
        agent->setEnabled(true);
        auto& route = vh::Ref<NavigationAI::PatrolRoute>(GetComponent<NavigationAI::PatrolRoute>())
                          .require("PatrolRoute");
        // The vehicle is turned to the second point, index 1, so a route with fewer than two is
        // refused.
        if (route.patrolPoints.size() < 2)
            throw vh::MissingReference("PatrolRoute.patrolPoints[1]");
        face(route.patrolPoints[1]);
    } else {
        // A player already assigned is kept; the tag search is only a fallback.
        if (!player) player = gameObject().engine().findWithTag("Player");
        const vh::Vec3 target = player->transform().position();
        face(target);
        if (!agent->enabled()) agent->setEnabled(true);
        agent->SetDestination(target);
        Startchase = true;
    }
    Radius->SetActive(true);
}

void VehicleAIMotor::Update() {
    // Also idle while the agent is switched off; the chase resumes once it is enabled again.
    if (!Startchase || !agent->enabled()) return;
    const vh::Vec3 target = player->transform().position();
    agent->SetDestination(target);
    const float d = vh::vmath::distance(transform().position(), target);
    // The vehicle's own faster settings serve the approach only; once lowered
    // they stay lowered.
    if (d < kSlowDistance && agent->acceleration > kSlowSetting) {
        // Acceleration alone is tested for both settings: speed is lowered only when acceleration
        // was above the limit.
        agent->acceleration = kSlowSetting;
        agent->speed = kSlowSetting;
    }
    if (d > kFacingDistance) face(target);
}

void VehicleAIMotor::face(const vh::Vec3& point) {
    // Turned about the vertical only, so the vehicle stays on its wheels.
    position = vh::Vec3(point.x, transform().position().y, point.z);
    // A point straight above or below comes out as the vehicle's own position, which gives no
    // direction to look in.
    if (position != transform().position()) transform().LookAt(position);
}
