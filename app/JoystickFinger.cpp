/*
 * Turns deflections into touches at screen points, so the joystick is driven through the input
 * system and not set directly. down has to come before slide, and both get their point from
 * screenPoint, which works it out anew from the present screen size. lift ends the touch and also
 * runs from down and the destructor, so one finger never holds two touches.
 */
#include "app/JoystickFinger.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiSystem.h"

namespace vh::app {

Joystick* JoystickFinger::active(Engine& engine, std::string& why) {
    for (Joystick* j : engine.findObjectsOfType<Joystick>())
        if (j->gameObject().GetComponent<UIRect>()) return j;
    // This search serves only to choose the message; the result is null either way.
    Joystick* any = engine.findObjectOfType<Joystick>(true);
    why = any ? "no on-screen joystick is active (" + any->gameObject().name + " is switched off)"
              : "there is no on-screen joystick in the scene";
    return nullptr;
}

bool JoystickFinger::screenPoint(const Joystick& stick, Vec2 deflection, Vec2& out) {
    GameObject& o = stick.gameObject();
    UIRect* rect = o.GetComponent<UIRect>();
    if (!rect) return false;
    const Vec2 screen = o.engine().system<UiSystem>().screenSize();
    // The joystick's own reach: its radius in layout units, scaled as its canvas is.
    const Canvas* canvas = o.GetComponentInParent<Canvas>();
    const float scale =
        canvas ? canvas->scaleFactor(screen) : Canvas::scaleFactor(screen, {1280, 720}, 0.5f);
    // With a radius of 100 and a scale of 1.5 the reach is 150 pixels, so a deflection of (1, 0)
    // lands 150 pixels right of the centre. A radius of 0 or less falls back to one pixel.
    const float reach = stick.radius > 0 ? stick.radius * scale : 1.0f;
    out = rect->screenRect(screen).center() +
          Vec2(deflection.x, -deflection.y) * reach;  // screen y runs down
    return true;
}

bool JoystickFinger::down(Joystick& stick, std::string& why) {
    lift();
    Vec2 at;
    if (!screenPoint(stick, Vec2(0), at)) {
        why = stick.gameObject().name + " has no UIRect to touch";
        return false;
    }
    engine_.system<InputSystem>().beginTouch(finger_, at);
    stick_ = &stick;
    down_ = true;
    return true;
}

void JoystickFinger::slide(Vec2 deflection) {
    Joystick* stick = stick_.get();
    Vec2 at;
    if (!down_ || !stick || !screenPoint(*stick, deflection, at)) return;
    engine_.system<InputSystem>().moveTouch(finger_, at);
}

void JoystickFinger::lift() {
    if (!down_) return;
    // Cleared before the touch ends, and a second lift then does nothing.
    down_ = false;
    stick_.reset();
    engine_.system<InputSystem>().endTouch(finger_);
}

}  // namespace vh::app
