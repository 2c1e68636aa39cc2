/*
 * Copies device readings into the record only when they differ from the last ones taken. Move and
 * sprint are tracked separately, so a value written by other code lasts until its own control
 * changes.
 */
#include "game/kit/ThirdPersonInputs.h"

#include "engine/core/Fields.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"

VH_REGISTER_COMPONENT(ThirdPersonInputs) {}

void ThirdPersonInputs::describe(vh::Fields& f) {
    f.field("move", move);
    f.field("sprint", sprint);
    f.field("readDevices", readDevices);
    f.field("horizontalAxis", horizontalAxis);
    f.field("verticalAxis", verticalAxis);
}

void ThirdPersonInputs::Update() {
    if (!readDevices) return;
    const vh::Vec2 axes(vh::Input::GetAxis(horizontalAxis), vh::Input::GetAxis(verticalAxis));
    if (axes != lastAxes_) {
        lastAxes_ = axes;
        move = axes;
    }
    const bool held =
        vh::Input::GetKey(vh::KeyCode::LeftShift) || vh::Input::GetKey(vh::KeyCode::RightShift);
    // If code clears sprint while the key stays down, it remains cleared until the key is released
    // and pressed again.
    if (held != lastSprint_) {
        lastSprint_ = held;
        sprint = held;
    }
}
