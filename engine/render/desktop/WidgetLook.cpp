/*
 * Stateless functions that turn a widget's state, fill amount or anchor into colours, rectangles
 * and points in screen coordinates, with y running down. Fill amounts are clamped to 0..1, so
 * callers may pass them raw.
 */
#include "engine/render/desktop/WidgetLook.h"

#include <algorithm>
#include <cmath>

namespace vh::desktop {

Color WidgetLook::buttonTint(const Color& c, ButtonState state) {
    switch (state) {
        case ButtonState::Normal:
            return c;
        case ButtonState::Hovered:
            // Moves each channel 18% of the way to white, so 0.5 becomes 0.59 and white stays
            // white.
            return {c.r + (1 - c.r) * 0.18f, c.g + (1 - c.g) * 0.18f, c.b + (1 - c.b) * 0.18f, c.a};
        case ButtonState::Pressed:
            return {c.r * 0.72f, c.g * 0.72f, c.b * 0.72f, c.a};
        case ButtonState::Disabled: {
            // The average of the channels, darkened: white turns to 0.75 grey at half its alpha.
            const float grey = (c.r + c.g + c.b) / 3 * 0.75f;
            return {grey, grey, grey, c.a * 0.5f};
        }
    }
    return c;
}

// Cuts the rect and its texture coordinates by the same share, so the picture is revealed and not
// squeezed. A rect 200 wide at x 10, filled to 0.25 from origin 1, becomes 50 wide at x 160 with u
// from 0.75 to 1. Methods other than the two straight ones return the whole rect.
WidgetLook::FilledPart WidgetLook::linearFill(const ScreenRect& r, Image::FillMethod method,
                                              int origin, float amount) {
    FilledPart p;
    p.rect = r;
    const float t = std::clamp(amount, 0.0f, 1.0f);
    if (method == Image::FillMethod::Horizontal) {
        p.rect.width = r.width * t;
        if (origin == 1) {
            p.rect.x = r.x + r.width - p.rect.width;
            p.u0 = 1 - t;
        } else {
            p.u1 = t;
        }
    } else if (method == Image::FillMethod::Vertical) {
        p.rect.height = r.height * t;
        if (origin == 1) {  // from the top
            p.v1 = t;
        } else {  // from the bottom
            p.rect.y = r.y + r.height - p.rect.height;
            p.v0 = 1 - t;
        }
    }
    return p;
}

std::vector<Vec2> WidgetLook::radialFill(const ScreenRect& r, int origin, float amount) {
    const float t = std::clamp(amount, 0.0f, 1.0f);
    const Vec2 c = r.center();
    std::vector<Vec2> out{c};
    if (t <= 0) return out;
    // The number of steps grows with the arc, 16 for a quarter and 64 for a full turn. At least
    // two are used, so a positive amount gives no fewer than four points.
    const int steps = std::max(2, static_cast<int>(std::ceil(64 * t)));
    const float start = origin == 1 ? vmath::kPi : 0.0f;  // angle from straight up, clockwise
    const float hw = r.width / 2, hh = r.height / 2;
    for (int i = 0; i <= steps; ++i) {
        const float a = start + 2 * vmath::kPi * t * static_cast<float>(i) / steps;
        const Vec2 dir{std::sin(a), -std::cos(a)};  // screen y runs down
        // Out to the rectangle's border along dir.
        const float sx = std::abs(dir.x) > 1e-6f ? hw / std::abs(dir.x) : 1e30f;
        const float sy = std::abs(dir.y) > 1e-6f ? hh / std::abs(dir.y) : 1e30f;
        // The smaller distance is the side reached first. In a 200 by 100 rect at 45 degrees, sx
        // is about 141 and sy about 71, so the point lies on the top edge, 50 to the right of the
        // centre. The 1e30 stands for a side that a nearly parallel ray doesn't meet.
        out.push_back(c + dir * std::min(sx, sy));
    }
    return out;
}

float WidgetLook::anchorColumn(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return 0;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 0.5f;
        default:
            return 1;
    }
}

Vec2 WidgetLook::anchorPosition(const ScreenRect& r, Vec2 size, TextAnchor a) {
    float row = 0;
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            row = 0.5f;
            break;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            row = 1;
            break;
        default:
            break;
    }
    // A block larger than the rect gives a negative difference, so it sticks out evenly when
    // centred: 140 in 100 starts 20 to the left.
    return {r.x + (r.width - size.x) * anchorColumn(a), r.y + (r.height - size.y) * row};
}

}  // namespace vh::desktop
