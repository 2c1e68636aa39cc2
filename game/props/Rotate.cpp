/*
 * Keeps its own copy of the angles and rewrites the whole rotation each frame, replacing rotations
 * set elsewhere.
 */
#include "game/props/Rotate.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

VH_REGISTER_COMPONENT(Rotate) {}

void Rotate::Start() { angles_ = transform().eulerAngles(); }

void Rotate::Update() {
    angles_.y += kDegreesPerSecond * vh::Time::deltaTime();
    transform().setEulerAngles(angles_);
}
