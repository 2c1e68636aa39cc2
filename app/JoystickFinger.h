#pragma once
// A finger on the on-screen joystick, fed through the input system's touches the
// way a real one arrives: down at the joystick's centre, slid to a deflection,
// lifted. The caller runs the frames in between.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Joystick.h"

namespace vh {
class Engine;
}

namespace vh::app {

class JoystickFinger {
public:
    JoystickFinger(Engine& engine, int fingerId) : engine_(engine), finger_(fingerId) {}
    ~JoystickFinger() { lift(); }
    JoystickFinger(const JoystickFinger&) = delete;
    JoystickFinger& operator=(const JoystickFinger&) = delete;

    // The joystick a thumb would reach: active, enabled, with a screen rectangle.
    // Null with `why` when there is none.
    static Joystick* active(Engine& engine, std::string& why);

    // Puts the finger down at the centre of `stick`; false with `why` when the
    // joystick has no screen rectangle.
    bool down(Joystick& stick, std::string& why);
    // Moves the finger to the deflection (-1..1 each way, right and up positive)
    // of the joystick it went down on. Nothing when it is not down.
    void slide(Vec2 deflection);
    void lift();

    bool isDown() const { return down_; }
    // The joystick the finger went down on, while it lives.
    Joystick* stick() const { return stick_.get(); }
    // Where a deflection puts the finger on the screen, in pixels.
    static bool screenPoint(const Joystick& stick, Vec2 deflection, Vec2& out);

private:
    Engine& engine_;
    int finger_;
    bool down_ = false;
    Ref<Joystick> stick_;
};

}  // namespace vh::app
