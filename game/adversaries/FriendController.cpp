/*
 * Start sets the walk flag and Update clears it near the stopping point; no code here moves the
 * friend, only measures the distance.
 */
#include "game/adversaries/FriendController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

VH_REGISTER_COMPONENT(FriendController) {}

void FriendController::describe(vh::Fields& f) {
    f.field("m_StoppingPoint", m_StoppingPoint);
    f.field("stopPoint", stopPoint);
    f.field("RMDist", RMDist);
    f.field("walking", walking);
}

vh::Animator& FriendController::animator() const {
    return animator_.require("the friend's animation controller");
}

void FriendController::Start() {
    animator_ = GetComponentInChildren<vh::Animator>(true);
    animator().SetBool("walk", true);
    // The position is copied once, so moving the marker later does not change where the friend
    // stops.
    stopPoint = m_StoppingPoint.require("m_StoppingPoint").transform().position();
}

void FriendController::Update() {
    RMDist = glm::distance(transform().position(), stopPoint);
    if (RMDist < kStopDistance && walking) {
        animator().SetBool("walk", false);
        walking = false;
        // Nothing is left to measure after the halt, so the updates end too.
        setEnabled(false);
    }
}
