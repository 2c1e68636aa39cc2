/*
 * Looks the Animator up at each call and sets its speed to 0; nothing here starts it again.
 */
#include "game/props/animationspeed.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

VH_REGISTER_COMPONENT(animationspeed) { c.method("onspeed", &animationspeed::onspeed); }

void animationspeed::onspeed() {
    vh::Ref<vh::Animator> animator = GetComponent<vh::Animator>();
    animator.require("Animator (the animation controller)").speed = 0;
}
