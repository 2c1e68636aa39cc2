/*
 * Start caches the Animator found among the children, and Eating fires its "eating" trigger, so
 * Start must have run first.
 */
#include "game/adversaries/PetController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

VH_REGISTER_COMPONENT(PetController) { c.method("Eating", &PetController::Eating); }

void PetController::Start() { animator_ = GetComponentInChildren<vh::Animator>(true); }

void PetController::Eating() {
    animator_.require("the pet's animation controller").SetTrigger("eating");
}
