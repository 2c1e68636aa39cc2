/*
 * Update multiplies the two described fields into one Euler step and applies it on top of the
 * current rotation.
 */
#include "game/props/RotateAroundSelf.h"

#include "engine/core/Fields.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

VH_REGISTER_COMPONENT(RotateAroundSelf) {}

void RotateAroundSelf::describe(vh::Fields& f) {
    f.field("dir", dir);
    f.field("speed", speed);
}

void RotateAroundSelf::Update() { transform().Rotate(speed * dir); }
