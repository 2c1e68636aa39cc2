#pragma once
// One finger on the screen (the mouse's left button is one too).
#include "engine/core/Math.h"

namespace vh {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};       // screen pixels, origin top-left, y down
    Vec2 deltaPosition{0};  // since the last frame (pixels)
};

// The finger id the mouse's left button reports as.
constexpr int kMouseFingerId = 0;

}  // namespace vh
