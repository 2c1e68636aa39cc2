#pragma once
// The desktop's ways of steering the on-screen joystick: WASD or the arrow
// keys, and a gamepad's left stick. While either is pushed, every enabled
// Joystick of the scene is held at that value; when both let go, the joysticks
// this set going are released (a finger on the joystick is left alone).
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Joystick.h"

namespace vh {

class VirtualStick {
public:
    static constexpr float kDeadZone = 0.2f;

    // The value from the held keys (-1..1 each way, right and up positive).
    static Vec2 keyboardValue(const InputSystem& input);
    // A raw stick reading (-1..1, y down as pads report it) with the dead zone removed, y up.
    static Vec2 padValue(Vec2 raw);
    // Both together, kept within the unit circle.
    static Vec2 combine(Vec2 keyboard, Vec2 pad);

    void update(Engine& engine, Vec2 padRaw);

private:
    std::vector<Ref<Joystick>> held_;
};

}  // namespace vh
