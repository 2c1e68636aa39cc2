/*
 * Finds the body's animator once in Start, unless the scene has set one, and then restarts a named
 * state on it for each attack request.
 */
#include "game/kit/BodyAnimationC.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

VH_REGISTER_COMPONENT(BodyAnimationC) {
    c.method("AttackAnimation", &BodyAnimationC::AttackAnimation);
}

void BodyAnimationC::describe(vh::Fields& f) { f.field("animator", animator); }

void BodyAnimationC::Start() {
    if (!animator) animator = GetComponentInChildren<vh::Animator>(true);
}

void BodyAnimationC::AttackAnimation(const std::string& clip) {
    animator.require("animator").Play(clip, 0, 0);
}
