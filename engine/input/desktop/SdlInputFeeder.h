#pragma once
// Feeds the engine's input from SDL events: keys, the mouse (its left button
// is a finger, so it presses buttons and drags the on-screen joystick), and
// game controllers, whose left stick steers the joystick and whose face
// buttons stand for the game's keys:
//   A Space (jump), B Escape (back), X F (attack), Y P (aim), Start Escape,
//   Back M (minimap), D-pad the arrow keys.
#include <SDL.h>

#include <map>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/input/KeyCode.h"
#include "engine/input/desktop/VirtualStick.h"

namespace vh {

class SdlInputFeeder {
public:
    explicit SdlInputFeeder(Engine& engine);
    ~SdlInputFeeder();
    SdlInputFeeder(const SdlInputFeeder&) = delete;
    SdlInputFeeder& operator=(const SdlInputFeeder&) = delete;

    // Window coordinates times this are the drawable's pixels (HiDPI).
    void setPixelScale(Vec2 scale) { pixelScale_ = scale; }
    Vec2 toPixels(int x, int y) const {
        return {static_cast<float>(x) * pixelScale_.x, static_cast<float>(y) * pixelScale_.y};
    }

    // True when the event was input for the game.
    bool handle(const SDL_Event& event);
    // Everything let go (focus lost, an advert took the screen).
    void releaseAll();
    // Once a frame before the engine's: the joystick from keys and pads.
    void beforeFrame();

    static std::optional<KeyCode> keyForPadButton(int button);

private:
    void padButton(int button, bool down);

    Engine& engine_;
    Vec2 pixelScale_{1, 1};
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    Vec2 stick_{0};
    VirtualStick virtualStick_;
};

}  // namespace vh
