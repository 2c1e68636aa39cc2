/*
 * Turns SDL events into InputSystem calls as they arrive, except for a pad's left stick, whose
 * latest reading is only stored. beforeFrame() hands that reading to the VirtualStick, so a frame
 * steers by the newest one when its events are handled first. A pad is owned here from its added
 * event until its removed event or the destructor, and all open pads write to the same stored
 * reading.
 */
#include "engine/input/desktop/SdlInputFeeder.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/desktop/SdlKeyMap.h"

namespace vh {
namespace {
// SDL numbers the middle button 2 and the right one 3, so the two swap places here; -1 makes
// handle() leave the event unhandled.
int mouseButtonIndex(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
// SDL's range is -32768..32767, so a full negative push gives about -1.00003;
// VirtualStick::padValue caps the length at 1.
float axisValue(Sint16 v) { return static_cast<float>(v) / 32767.0f; }
}  // namespace

SdlInputFeeder::SdlInputFeeder(Engine& engine) : engine_(engine) {
    // A failure is only logged, since keys and mouse work without the controller subsystem.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::write(std::string("Gamepads unavailable: ") + SDL_GetError());
}

SdlInputFeeder::~SdlInputFeeder() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

std::optional<KeyCode> SdlInputFeeder::keyForPadButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::Space;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::Escape;
        case SDL_CONTROLLER_BUTTON_X:
            return KeyCode::F;
        case SDL_CONTROLLER_BUTTON_Y:
            return KeyCode::P;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::Escape;
        case SDL_CONTROLLER_BUTTON_BACK:
            return KeyCode::M;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::DownArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::RightArrow;
        default:
            return std::nullopt;
    }
}

// A button with no key does nothing here, though handle() still reports its event as taken.
void SdlInputFeeder::padButton(int button, bool down) {
    const auto key = keyForPadButton(button);
    if (!key) return;
    InputSystem& input = engine_.system<InputSystem>();
    if (down)
        input.pressKey(*key);
    else
        input.releaseKey(*key);
}

bool SdlInputFeeder::handle(const SDL_Event& e) {
    InputSystem& input = engine_.system<InputSystem>();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is swallowed, so a key held down reaches the InputSystem as a single
            // press.
            if (e.key.repeat) return true;
            const auto key = keyFromScancode(e.key.keysym.scancode);
            if (!key) return false;
            if (e.type == SDL_KEYDOWN)
                input.pressKey(*key);
            else
                input.releaseKey(*key);
            return true;
        }
        case SDL_MOUSEMOTION:
            // SDL also makes up mouse motion from touches under this id; it is not taken as the
            // mouse's.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            input.moveMouse(toPixels(e.motion.x, e.motion.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int b = mouseButtonIndex(e.button.button);
            if (b < 0) return false;
            const Vec2 p = toPixels(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input.pressMouseButton(b, p);
            else
                input.releaseMouseButton(b, p);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // In an added event `which` is a device index, while the removed event carries an
            // instance id, so the pad is stored under the id asked of the opened device.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                const SDL_JoystickID id =
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                if (!pads_.count(id)) {
                    pads_[id] = pad;
                    Log::write(
                        std::string("Gamepad connected: ") +
                        (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "unnamed"));
                } else {
                    // Opening a pad that is already open only adds a reference in SDL; closing
                    // drops that extra one and leaves the stored pad open.
                    SDL_GameControllerClose(pad);
                }
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                // An unplugged pad sends no more axis events, so a stick pushed at that moment
                // would otherwise keep steering.
                stick_ = Vec2(0);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            // Kept raw, with y down as SDL reports it; padValue flips it and removes the dead
            // zone.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = axisValue(e.caxis.value);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = axisValue(e.caxis.value);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            padButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        default:
            return false;
    }
}

void SdlInputFeeder::releaseAll() {
    engine_.system<InputSystem>().releaseAll();
    // Without this the next beforeFrame() would push the joystick again from the old reading.
    stick_ = Vec2(0);
}

// Needed even in frames without events, as a stick held still sends none.
void SdlInputFeeder::beforeFrame() { virtualStick_.update(engine_, stick_); }

}  // namespace vh
