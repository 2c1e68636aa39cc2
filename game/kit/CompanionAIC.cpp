/*
 * Compares the flat distance to the master with followDistance on each Update, then halts, hands
 * the route to an enabled navigation agent, or takes a step itself. No state is kept between
 * frames, so a changed master or flag takes effect at the next Update.
 */
#include "game/kit/CompanionAIC.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"

VH_REGISTER_COMPONENT(CompanionAIC) {}

void CompanionAIC::describe(vh::Fields& f) {
    f.field("master", master);
    f.field("allowFollowing", allowFollowing);
    f.field("followDistance", followDistance);
    f.field("speed", speed);
}

void CompanionAIC::halt() {
    if (vh::NavMeshAgent* agent = GetComponent<vh::NavMeshAgent>(); agent && agent->hasPath())
        agent->ResetPath();
}

void CompanionAIC::Update() {
    // A companion without a master (not summoned yet, or its master gone) just waits.
    vh::GameObject* leader = master.get();
    if (!allowFollowing || !leader || !leader->activeInHierarchy()) {
        halt();
        return;
    }
    const vh::Vec3 here = transform().position();
    const vh::Vec3 there = leader->transform().position();
    vh::Vec3 flat = there - here;
    // Height is left out, so a master straight overhead counts as close.
    flat.y = 0;
    const float distance = glm::length(flat);
    if (distance <= followDistance) {
        halt();
        return;
    }
    if (vh::NavMeshAgent* agent = GetComponent<vh::NavMeshAgent>(); agent && agent->enabled()) {
        agent->SetDestination(there);
        return;
    }
    // The step never passes the waiting distance: 2.01 units away with the defaults and a 0.02 s
    // frame, it is 0.01, not 0.06.
    const float step = std::min(speed * vh::Time::deltaTime(), distance - followDistance);
    transform().setPosition(here + flat / distance * step);
    transform().setForward(flat);
}
