/*
 * Turns the wished direction into one displacement a frame, scaled by frame time, and applies it
 * after the Updates that set or clear the wish.
 */
#include "game/kit/CharacterMotorC.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"

VH_REGISTER_COMPONENT(CharacterMotorC) {}

void CharacterMotorC::describe(vh::Fields& f) {
    f.field("canControl", canControl);
    f.field("inputMoveDirection", inputMoveDirection);
    f.field("maxSpeed", maxSpeed);
}

void CharacterMotorC::LateUpdate() {
    if (!canControl) return;
    // Longer wishes are cut to 1, so a diagonal (1, 0, 1) of length 1.41 is no faster than a
    // straight one.
    const float wish = std::min(1.0f, vh::vmath::magnitude(inputMoveDirection));
    const float dt = vh::Time::deltaTime();
    // A zero wish has no direction to normalize.
    if (wish <= 0 || dt <= 0) return;
    const vh::Vec3 step = vh::vmath::normalized(inputMoveDirection) * (wish * maxSpeed * dt);
    // With a movement capsule the move slides along walls; without one it is a plain shift.
    if (auto* capsule = GetComponent<vh::CharacterController>(); capsule && capsule->enabled())
        capsule->Move(step);
    else
        transform().setPosition(transform().position() + step);
}
