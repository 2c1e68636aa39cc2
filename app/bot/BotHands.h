#pragma once
// The bot's hands on the device: a finger that taps the buttons on the canvas
// (down at the button's middle for one frame, up the next, so a button is
// pressed only where a real touch would reach it), and a thumb on the on-screen
// joystick, and a finger on the run key. Call beforeFrame() once before every
// engine frame.
#include <string>

#include "app/JoystickFinger.h"
#include "engine/core/Math.h"

namespace vh {
class Engine;
class GameObject;
}  // namespace vh

namespace vh::app::bot {

class BotHands {
public:
    explicit BotHands(Engine& engine) : engine_(engine), thumb_(engine, kThumb) {}
    ~BotHands() { releaseAll(); }
    BotHands(const BotHands&) = delete;
    BotHands& operator=(const BotHands&) = delete;

    // Lifts the finger that tapped in the frame before.
    void beforeFrame();
    // True while a tap is under way: nothing else is tapped until it ends.
    bool tapping() const { return tapDown_ || liftedThisFrame_; }

    // Whether a touch at the middle of the object's button would press it now;
    // empty when it would, else why not (off, not interactable, covered).
    std::string whyNotTappable(GameObject& button) const;
    // Puts the finger down on the button; false with `why` when a touch would
    // not press it.
    bool tap(GameObject& button, std::string& why);

    // The thumb on the active joystick, slid to the deflection (-1..1, right and
    // up positive); it goes down first when it is not on a joystick.
    void steer(Vec2 deflection);
    void liftThumb() { thumb_.lift(); }
    // The run key (Shift) held down or let go.
    void run(bool held);
    bool running() const { return running_; }
    // The joystick the thumb is on, or null.
    Joystick* stick() const { return thumb_.stick(); }

    void releaseAll();

private:
    static constexpr int kThumb = 1;  // finger ids; the mouse is 0
    static constexpr int kFinger = 2;

    Engine& engine_;
    JoystickFinger thumb_;
    bool tapDown_ = false;
    bool liftedThisFrame_ = false;
    bool running_ = false;
};

}  // namespace vh::app::bot
