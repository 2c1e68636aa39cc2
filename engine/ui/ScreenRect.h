#pragma once
// A rectangle on the screen in pixels: origin at the top-left corner, y down.
#include "engine/core/Math.h"

namespace vh {

struct ScreenRect {
    float x = 0, y = 0;  // top-left corner
    float width = 0, height = 0;

    ScreenRect() = default;
    ScreenRect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    bool operator==(const ScreenRect&) const = default;
};

}  // namespace vh
