/*
 * Start sends the agent to a first point, and Update calls takeNextPoint again whenever the
 * remaining distance is finite and at most kReachDistance. The index field names the point to take
 * next, not the one being walked to, which is kept in destination.
 */
#include "game/adversaries/PatrolRoute.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace NavigationAI {

VH_REGISTER_COMPONENT(PatrolRoute) { c.method("StickToGround", &PatrolRoute::StickToGround); }

namespace {
constexpr float kGroundProbe = 500;   // how far below a point the ground is looked for
constexpr float kAboveGround = 0.1f;  // a stuck point's height over the surface
}  // namespace

void PatrolRoute::describe(vh::Fields& f) {
    f.field("patrolPoints", patrolPoints);
    f.field("index", index);
}

void PatrolRoute::Start() {
    agent = GetComponent<vh::NavMeshAgent>();
    takeNextPoint();
}

void PatrolRoute::Update() {
    const float remaining = agent->remainingDistance();
    if (std::isinf(remaining) || remaining > kReachDistance) return;
    takeNextPoint();
}

void PatrolRoute::takeNextPoint() {
    if (patrolPoints.empty()) {
        // Update can come back here every frame while the list is empty, so the flag keeps the log
        // to one message.
        if (!warnedEmpty_)
            vh::Log::write("PatrolRoute on " + gameObject().name +
                           " has no patrol points; it stands still");
        warnedEmpty_ = true;
        return;
    }
    // Wraps the route: with 3 points, index is 3 after the last one is taken and returns to 0
    // here. A preset index outside the list is caught the same way.
    if (index < 0 || index >= static_cast<int>(patrolPoints.size())) index = 0;
    destination = patrolPoints[static_cast<std::size_t>(index)];
    index += 1;
    agent->SetDestination(destination);
}

void PatrolRoute::StickToGround() {
    for (vh::Vec3& point : patrolPoints) {
        vh::RaycastHit hit;
        // The ray only looks downwards from the point itself; a point with no hit within range
        // keeps its position.
        if (vh::Physics::Raycast(point, vh::Vec3(0, -1, 0), hit, kGroundProbe))
            point = hit.point + vh::Vec3(0, kAboveGround, 0);
    }
}

}  // namespace NavigationAI
