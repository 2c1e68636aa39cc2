/*
 * Turns the bot's decisions into touches and key presses on the engine's InputSystem. A tap is
 * spread over frames: tap() puts the finger down, and the next beforeFrame() lifts it. The thumb
 * and the run key hold their state until they are changed or releaseAll() lets go of everything.
 */
#include "app/bot/BotHands.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiSystem.h"

namespace vh::app::bot {

void BotHands::beforeFrame() {
    // A tap made in frame 1 is lifted at the start of frame 2, and tapping() stays true until this
    // line runs in frame 3. The game thus gets a whole frame with the finger up between two taps.
    liftedThisFrame_ = false;
    if (!tapDown_) return;
    engine_.system<InputSystem>().endTouch(kFinger);
    tapDown_ = false;
    liftedThisFrame_ = true;
}

std::string BotHands::whyNotTappable(GameObject& o) const {
    Button* button = o.GetComponent<Button>();
    if (!button) return o.name + " has no Button";
    if (std::string why = button->whyNotPressable(); !why.empty()) return why;
    UIRect* rect = o.GetComponent<UIRect>();
    if (!rect) return o.name + " has no place on the screen";
    UiSystem& ui = engine_.system<UiSystem>();
    GameObject* hit = ui.pick(rect->screenRect(ui.screenSize()).center());
    if (!hit) return "a touch at the middle of " + o.name + " meets nothing";
    // The topmost hit may be a child of the button, such as its label, so the nearest Button above
    // it is compared and not the object itself.
    if (hit->GetComponentInParent<Button>() != button)
        return o.name + " is covered by " + hit->name;
    return "";
}

bool BotHands::tap(GameObject& o, std::string& why) {
    if (tapping()) {
        why = "a tap is still under way";
        return false;
    }
    why = whyNotTappable(o);
    if (!why.empty()) return false;
    UiSystem& ui = engine_.system<UiSystem>();
    engine_.system<InputSystem>().beginTouch(
        kFinger, o.GetComponent<UIRect>()->screenRect(ui.screenSize()).center());
    tapDown_ = true;
    return true;
}

void BotHands::steer(Vec2 deflection) {
    Joystick* on = thumb_.stick();
    if (!on || !on->isActiveAndEnabled()) {
        thumb_.lift();
        std::string why;
        Joystick* stick = JoystickFinger::active(engine_, why);
        if (!stick || !thumb_.down(*stick, why)) return;
        return;  // it lands at the centre this frame and slides from the next
    }
    thumb_.slide(deflection);
}

void BotHands::run(bool held) {
    // Only a change reaches the input system, so callers may repeat the same wish every frame.
    if (held == running_) return;
    running_ = held;
    InputSystem& input = engine_.system<InputSystem>();
    if (held)
        input.pressKey(KeyCode::LeftShift);
    else
        input.releaseKey(KeyCode::LeftShift);
}

void BotHands::releaseAll() {
    run(false);
    thumb_.lift();
    if (tapDown_) engine_.system<InputSystem>().endTouch(kFinger);
    tapDown_ = false;
}

}  // namespace vh::app::bot
