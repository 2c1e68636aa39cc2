// A person's inputs that last: a held key, the thumb on the joystick, a touch.
// Each plays its frames while held.
#include <algorithm>

#include "app/JoystickFinger.h"
#include "app/ScenarioRunner.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"

namespace vh::app {

namespace {
const Vec2 kLayout{1280, 720};  // the reference layout that touch points are written in
}

bool ScenarioRunner::inputs(const Command& c, std::string& found) {
    auto& input = engine_.system<InputSystem>();
    switch (c.op) {
        case Op::Hold:
            // A tap of the same key waiting for its release is held on instead.
            std::erase(keysDown_, c.name);
            input.pressKey(c.name);
            frames(heldFrames(c.number));
            input.releaseKey(c.name);
            return true;
        case Op::Stick: {
            Joystick* stick = JoystickFinger::active(engine_, found);
            if (!stick) return false;
            JoystickFinger thumb(engine_, kThumb);
            if (!thumb.down(*stick, found)) return false;
            frames(1);  // it lands at the centre
            thumb.slide(c.point);
            frames(heldFrames(c.number));
            thumb.lift();
            frames(1);  // and the lift is seen
            return true;
        }
        case Op::Touch: {
            if (c.point.x > kLayout.x || c.point.y > kLayout.y) {
                found = "the point is off the 1280x720 layout";
                return false;
            }
            const Vec2 at = c.point * (engine_.system<UiSystem>().screenSize() / kLayout);
            input.beginTouch(kFinger, at);
            frames(c.number > 0 ? heldFrames(c.number) : 1);
            input.endTouch(kFinger);
            frames(1);  // the finger comes up: a button under it is pressed now
            return true;
        }
        default:
            found = "not an input command";
            return false;
    }
}

}  // namespace vh::app
