#pragma once
// How a widget's state shows: the tint a button puts on its picture, where a
// picture's fill ends, where text of an anchor sits. Pure arithmetic, so the
// painter's choices can be tested without a window.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Text.h"

namespace vh::desktop {

enum class ButtonState { Normal, Hovered, Pressed, Disabled };

class WidgetLook {
public:
    static Color buttonTint(const Color& base, ButtonState state);

    // The part of `rect` a Horizontal or Vertical fill covers, and its texture
    // coordinates (u0, v0, u1, v1 with v down).
    struct FilledPart {
        ScreenRect rect;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    static FilledPart linearFill(const ScreenRect& rect, Image::FillMethod method, int origin,
                                 float amount);
    // The outline of a Radial360 fill: the centre, then points along the rect's
    // border clockwise from the origin (0 top, 1 bottom) through `amount` of a turn.
    static std::vector<Vec2> radialFill(const ScreenRect& rect, int origin, float amount);

    // Top-left of a block of `size` placed by the anchor inside `rect`.
    static Vec2 anchorPosition(const ScreenRect& rect, Vec2 size, TextAnchor anchor);
    static float anchorColumn(TextAnchor anchor);  // 0 left, 0.5 centre, 1 right
};

}  // namespace vh::desktop
