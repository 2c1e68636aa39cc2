#pragma once
// The input state of the engine: keys, mouse, touches and named axes. The window
// client and the scenario runner feed it between frames; components read it
// through Input (Input.h). Key-down and key-up flags last for the one frame that
// follows the press or release, and are cleared at that frame's end.
#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace vh {

class InputSystem : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Input;
    static constexpr int kMouseButtons = 3;  // left, right, middle

    explicit InputSystem(Engine& engine);

    // --- Feeding ---
    void pressKey(KeyCode key);
    void releaseKey(KeyCode key);
    // By name ("Escape", "F", ...): false, with a log line, when the name is not a key.
    bool pressKey(std::string_view name);
    bool releaseKey(std::string_view name);
    // Releases every key, button and finger (the window lost focus).
    void releaseAll();

    void pressMouseButton(int button, Vec2 position);
    void releaseMouseButton(int button, Vec2 position);
    void moveMouse(Vec2 position);
    // When true (the default) the left mouse button is also finger kMouseFingerId.
    void setMouseIsTouch(bool mouseIsTouch) { mouseIsTouch_ = mouseIsTouch; }

    // A finger that begins and ends between two frames shows Began in the next
    // frame and Ended in the one after. Unknown finger ids are ignored.
    void beginTouch(int fingerId, Vec2 position);
    void moveTouch(int fingerId, Vec2 position);
    void endTouch(int fingerId);
    void cancelTouch(int fingerId);

    // A contribution to a named axis from a source other than the keyboard (the
    // on-screen joystick, a gamepad), -1..1. The axis reads the keyboard plus
    // every source, clamped to -1..1.
    void setAxisSource(std::string_view axis, std::string_view source, float value);
    void clearAxisSource(std::string_view axis, std::string_view source);

    // --- Reading ---
    bool key(KeyCode k) const { return valid(k) && held_[index(k)]; }
    bool keyDown(KeyCode k) const { return valid(k) && down_[index(k)]; }
    bool keyUp(KeyCode k) const { return valid(k) && up_[index(k)]; }
    bool mouseButton(int b) const { return validButton(b) && mouseHeld_[b]; }
    bool mouseButtonDown(int b) const { return validButton(b) && mouseDown_[b]; }
    bool mouseButtonUp(int b) const { return validButton(b) && mouseUp_[b]; }
    Vec2 mousePosition() const { return mousePosition_; }  // pixels, origin top-left
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* touch(int fingerId) const;
    // "Horizontal" (A/D, Left/Right), "Vertical" (S/W, Down/Up), or any axis that
    // has a source. Another name reads 0 and logs once.
    float axis(std::string_view name) const;
    // Reports a name that is not a key, once per name; used by Input's by-name reads.
    void reportUnknownKey(std::string_view name) const;

    void endOfFrame() override;

private:
    static bool valid(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count; }
    static bool validButton(int b) { return b >= 0 && b < kMouseButtons; }
    static int index(KeyCode k) { return static_cast<int>(k); }
    Touch* findTouch(int fingerId);
    float keyboardAxis(std::string_view name, bool& known) const;

    std::array<bool, kKeyCount> held_{}, down_{}, up_{};
    std::array<bool, kMouseButtons> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    Vec2 mousePosition_{0};
    bool mouseIsTouch_ = true;
    std::vector<Touch> touches_;
    std::vector<int> endAfterBegan_;  // fingers ended before their Began was seen
    std::map<std::string, std::map<std::string, float>, std::less<>> axisSources_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace vh
