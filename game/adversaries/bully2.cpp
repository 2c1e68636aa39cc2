/*
 * Runs a character to a fixed point and stops him when he gets near it or is caught. RunAway
 * enables the agent and raises running; from then on Update steers him each frame until he is
 * close enough to Target or gotCought drops the flag. Start has to fetch the animator and agent
 * before either call. The trigger handlers work apart from the run and just switch one button.
 */
#include "game/adversaries/bully2.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/common/CharacterChoice.h"

VH_REGISTER_COMPONENT(bully2) {
    c.method("RunAway", &bully2::RunAway);
    c.method("gotCought", &bully2::gotCought);
}

void bully2::describe(vh::Fields& f) {
    f.field("Target", Target);
    f.field("Push2", Push2);
    f.field("running", running);
}

void bully2::Start() {
    anim_ = GetComponentInChildren<vh::Animator>(true);
    agent_ = GetComponent<vh::NavMeshAgent>();
}

void bully2::RunAway() {
    vh::Animator& anim = anim_.require("Animator (the bully's animation controller)");
    anim.SetBool("anger", false);
    anim.SetBool("run", true);
    agent_.require("NavMeshAgent (the bully's navigation agent)").setEnabled(true);
    running = true;
}

void bully2::Update() {
    if (!running) return;
    const vh::Vec3 goal = Target->transform().position();
    if (vh::NavMeshAgent* agent = agent_.get(); agent && agent->enabled()) {
        agent->SetDestination(goal);
        // Face the point on his own level, so he never tips over towards it.
        const vh::Vec3 here = transform().position();
        // LookAt needs a direction, so the turn is skipped when the goal lies straight above or
        // below him and flat equals here.
        if (vh::Vec3 flat(goal.x, here.y, goal.z); flat != here) transform().LookAt(flat);
    }
    // Height counts too: 3 units across and 4 up make exactly 5, which ends the run. The agent
    // stays enabled and keeps its last destination.
    if (glm::distance(transform().position(), goal) <= kGotAwayDistance) {
        anim_.require("Animator (the bully's animation controller)").SetBool("run", false);
        running = false;
    }
}

void bully2::gotCought() {
    running = false;
    agent_.require("NavMeshAgent (the bully's navigation agent)").setEnabled(false);
    anim_.require("Animator (the bully's animation controller)").Play("Hit");
}

void bully2::OnTriggerEnter(vh::Collider& other) {
    if (other.CompareTag("Player")) pushButton().SetActive(true);
}

void bully2::OnTriggerExit(vh::Collider& other) {
    if (other.CompareTag("Player")) pushButton().SetActive(false);
}

vh::GameObject& bully2::pushButton() {
    const int index = CharacterChoice::count;
    // The sign is tested before the cast, because a negative index would become a huge size_t.
    if (index < 0 || static_cast<std::size_t>(index) >= Push2.size())
        throw vh::MissingReference("Push2[" + std::to_string(index) + "]");
    return Push2[static_cast<std::size_t>(index)].require("Push2 entry of the chosen character");
}
