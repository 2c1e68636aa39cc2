/*
 * Sends a navigation agent to one random point after another and feeds its speed to the animator.
 * Start picks the first point; Update picks the next once the agent has arrived and the delay has
 * passed.
 */
#include "game/adversaries/MoveRandom.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshHit.h"

VH_REGISTER_COMPONENT(MoveRandom) {}

namespace {

constexpr float kWanderArrivalSlack = 0.01f;  // units

// Draws points in the enclosing cube until one lies in the sphere, which keeps the spread even:
// (0.9, 0.9, 0.9) has squared length 2.43 and is redrawn, (0.5, 0.5, 0.5) has 0.75 and is kept.
vh::Vec3 insideUnitSphere() {
    for (;;) {
        const vh::Vec3 p(vh::Random::range(-1.0f, 1.0f), vh::Random::range(-1.0f, 1.0f),
                         vh::Random::range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1) return p;
    }
}

}  // namespace

void MoveRandom::describe(vh::Fields& f) {
    f.field("moveRange", moveRange);
    f.field("updateDelay", updateDelay);
    f.field("nextUpdateTime", nextUpdateTime);
}

void MoveRandom::Start() {
    agent = GetComponent<vh::NavMeshAgent>();
    animator = GetComponentInChildren<vh::Animator>();
    pickPoint();
}

void MoveRandom::Update() {
    vh::NavMeshAgent& walker = *agent;
    // No path at all (the last pick found no reachable point) counts as arrived,
    // or the wanderer would wait for ever; an agent rests a hair beyond its
    // stopping distance, hence the slack.
    const bool arrived = !walker.pathPending() &&
                         (!walker.hasPath() || walker.remainingDistance() <=
                                                   walker.stoppingDistance + kWanderArrivalSlack);
    if (arrived && vh::Time::time() >= nextUpdateTime) {
        pickPoint();
        // The delay counts from the pick, not the arrival: with a delay of 3, a pick at 10 s and
        // arrival at 12 s means waiting until 13 s, while arrival at 15 s picks at once.
        nextUpdateTime = vh::Time::time() + updateDelay;
    }
    animator->SetFloat("Speed", vh::vmath::magnitude(walker.velocity()));
}

void MoveRandom::pickPoint() {
    // The range is centred on the current position, so the wanderer can drift far from its start.
    const vh::Vec3 wish = insideUnitSphere() * moveRange + transform().position();
    vh::NavMeshHit hit;
    // If no mesh point is found, no new destination is set and Update tries again after the delay.
    if (vh::NavMesh::SamplePosition(wish, hit, moveRange)) agent->SetDestination(hit.position);
}
