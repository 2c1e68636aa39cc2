/*
 * Converts the horizontal axis into a turn about the up axis every frame.
 */
#include "game/props/CFPPRotate.h"

#include "engine/core/Fields.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

VH_REGISTER_COMPONENT(CFPPRotate) {}

void CFPPRotate::describe(vh::Fields& f) { f.field("rotateSpeed", rotateSpeed); }

void CFPPRotate::Update() {
    // Scaled by frame time: speed 90, axis 0.5 and 0.02 s give -0.9 degrees.
    const float turn = vh::Input::GetAxis("Horizontal") * -rotateSpeed * vh::Time::deltaTime();
    transform().Rotate(vh::vmath::kUp, turn);
}
