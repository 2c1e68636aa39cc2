/*
 * Turns the leaf a little each frame towards a target angle. The door animator's state decides
 * first, and only in its other states does a nearby tagged character count.
 */
#include "game/levels/DoorLeaf.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

VH_REGISTER_COMPONENT(DoorLeaf) {}

void DoorLeaf::describe(vh::Fields& f) {
    f.field("openAngle", openAngle);
    f.field("swingSpeed", swingSpeed);
    f.field("openFor", openFor);
    f.field("reach", reach);
}

void DoorLeaf::Start() {
    animator = GetComponentInParent<vh::Animator>();
    // The pose at start is taken as closed, so the leaf must begin shut; every later angle is
    // measured from it.
    closedRotation = transform().localRotation();
}

float DoorLeaf::targetAngle() {
    const std::string state = animator.require("door animator").GetCurrentAnimatorStateInfo().name;
    if (state == "OpenFromOutside") return -openAngle;
    if (state == "OpenFromInside") return openAngle;
    return angleForCharacters();
}

float DoorLeaf::angleForCharacters() {
    if (openFor.empty()) return 0;
    // The door object above the leaf stands in the middle of the doorway.
    const vh::Transform& door = transform().parent() ? *transform().parent() : transform();
    const vh::Vec3 middle = door.position();
    const vh::Collider* near = nullptr;
    for (const vh::Collider* c : vh::Physics::OverlapSphereWithTag(middle, reach, openFor))
        near = c;
    // Clearing the side once nobody is near lets the next passage choose afresh.
    if (!near) return characterSide = 0;
    // Chosen once per passage: flipping as she crosses would swing the leaf through her.
    if (characterSide == 0)
        characterSide = glm::dot(near->transform().position() - middle, door.forward()) < 0
                            ? -openAngle
                            : openAngle;
    // A character behind the door's forward direction gives a negative dot product and so
    // -openAngle; one in front, or exactly level, gives openAngle.
    return characterSide;
}

void DoorLeaf::Update() {
    const float target = targetAngle();
    if (current == target) return;
    // At 180 degrees per second a 90 degree swing takes half a second.
    current = vh::vmath::moveTowards(current, target, swingSpeed * vh::Time::deltaTime());
    transform().setLocalRotation(closedRotation * vh::vmath::angleAxis(current, vh::vmath::kUp));
}
