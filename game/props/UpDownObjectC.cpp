/*
 * Moves the object by three rates and reverses it by flipping the signs of the rates themselves.
 */
#include "game/props/UpDownObjectC.h"

#include "engine/core/Fields.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

VH_REGISTER_COMPONENT(UpDownObjectC) {}

void UpDownObjectC::describe(vh::Fields& f) {
    f.field("moveX", moveX);
    f.field("moveY", moveY);
    f.field("moveZ", moveZ);
    f.field("duration", duration);
}

void UpDownObjectC::Update() {
    const float dt = vh::Time::deltaTime();
    transform().Translate(vh::Vec3(moveX, moveY, moveZ) * dt);
    // With duration 1 and frames of 0.25 s the timer is full after four frames, and the fifth
    // moves and then flips.
    if (timer_ >= duration) {
        moveX = -moveX;
        moveY = -moveY;
        moveZ = -moveZ;
        timer_ = 0;
    } else {
        timer_ += dt;
    }
}
