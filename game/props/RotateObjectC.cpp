/*
 * Scales the three rates by the frame time, so the default 5 on y gives 0.1 degrees in a 0.02 s
 * frame.
 */
#include "game/props/RotateObjectC.h"

#include "engine/core/Fields.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

VH_REGISTER_COMPONENT(RotateObjectC) {}

void RotateObjectC::describe(vh::Fields& f) {
    f.field("rotateX", rotateX);
    f.field("rotateY", rotateY);
    f.field("rotateZ", rotateZ);
}

void RotateObjectC::Update() {
    transform().Rotate(vh::Vec3(rotateX, rotateY, rotateZ) * vh::Time::deltaTime());
}
