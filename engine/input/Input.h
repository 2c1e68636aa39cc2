#pragma once
// Static access to the running engine's input, for components.
#include <string_view>

#include "engine/input/InputSystem.h"

namespace vh {

struct Input {
    static bool GetKey(KeyCode key);      // held
    static bool GetKeyDown(KeyCode key);  // went down this frame
    static bool GetKeyUp(KeyCode key);    // came up this frame
    // By name ("Escape", "F", "M", "P"); a name that is not a key reads false and logs once.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool backKeyDown() { return GetKeyDown(kBackKey); }

    static float GetAxis(std::string_view name);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();

    static int touchCount();
    static Touch GetTouch(int index);  // an Ended touch at the origin when out of range

    static InputSystem& state();
};

}  // namespace vh
