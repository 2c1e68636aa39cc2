#include "game/levels/DoorLeaf.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

VH_REGISTER_COMPONENT(DoorLeaf) {}

void DoorLeaf::describe(vh::Fields& f) {
    f.field("openAngle", openAngle);
    f.field("swingSpeed", swingSpeed);
}

void DoorLeaf::Start() {
    animator = GetComponentInParent<vh::Animator>();
    closedRotation = transform().localRotation();
}

float DoorLeaf::targetAngle() {
    const std::string state = animator.require("door animator").GetCurrentAnimatorStateInfo().name;
    if (state == "OpenFromOutside") return -openAngle;
    if (state == "OpenFromInside") return openAngle;
    return 0;
}

void DoorLeaf::Update() {
    const float target = targetAngle();
    if (current == target) return;
    current = vh::vmath::moveTowards(current, target, swingSpeed * vh::Time::deltaTime());
    transform().setLocalRotation(closedRotation * vh::vmath::angleAxis(current, vh::vmath::kUp));
}
