/*
 * Checks the arithmetic behind how widgets look: button tints, the part of a rect a filled image
 * covers, and where a block of text sits. The WidgetLook functions are called with plain values
 * and need no engine, canvas or window. Rects are in screen units with y running down, so a larger
 * y is nearer the bottom.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/desktop/WidgetLook.h"

namespace vh::desktop {
namespace {

// Disabled is recognised by its three equal channels, which make grey, and by an alpha below 1.
// The normal state must return the colour unchanged.
TEST(WidgetLook, ButtonStatesAreDistinctAndDisabledIsGreyAndFaint) {
    const Color green{0.2f, 0.6f, 0.3f, 1};
    const Color hovered = WidgetLook::buttonTint(green, ButtonState::Hovered);
    const Color pressed = WidgetLook::buttonTint(green, ButtonState::Pressed);
    const Color disabled = WidgetLook::buttonTint(green, ButtonState::Disabled);
    EXPECT_EQ(WidgetLook::buttonTint(green, ButtonState::Normal), green);
    EXPECT_GT(hovered.g, green.g);
    EXPECT_LT(pressed.g, green.g);
    EXPECT_FLOAT_EQ(disabled.r, disabled.g);
    EXPECT_FLOAT_EQ(disabled.g, disabled.b);
    EXPECT_LT(disabled.a, 1.0f);
}

// One fill of a quarter of the rect: the part of the screen it must cover and the part of the
// picture (u, v) it must show there.
struct LinearCase {
    Image::FillMethod method;
    int origin;
    ScreenRect expected;
    float u0, v0, u1, v1;
};

// A quarter of 200 is 50, so filling from the right starts at 100 + 200 - 50 = 250. A quarter of
// 40 is 10, so vertical origin 0, the bottom, starts at 50 + 40 - 10 = 80. The texture range
// shrinks with the rect, which cuts the picture instead of squeezing it.
TEST(WidgetLook, LinearFillsCoverTheirShareFromTheirOrigin) {
    const ScreenRect r{100, 50, 200, 40};
    const LinearCase cases[] = {
        {Image::FillMethod::Horizontal, 0, {100, 50, 50, 40}, 0, 0, 0.25f, 1},
        {Image::FillMethod::Horizontal, 1, {250, 50, 50, 40}, 0.75f, 0, 1, 1},
        {Image::FillMethod::Vertical, 0, {100, 80, 200, 10}, 0, 0.75f, 1, 1},
        {Image::FillMethod::Vertical, 1, {100, 50, 200, 10}, 0, 0, 1, 0.25f},
    };
    for (const LinearCase& c : cases) {
        const auto p = WidgetLook::linearFill(r, c.method, c.origin, 0.25f);
        EXPECT_EQ(p.rect, c.expected) << static_cast<int>(c.method) << " origin " << c.origin;
        EXPECT_FLOAT_EQ(p.u0, c.u0);
        EXPECT_FLOAT_EQ(p.v0, c.v0);
        EXPECT_FLOAT_EQ(p.u1, c.u1);
        EXPECT_FLOAT_EQ(p.v1, c.v1);
    }
    EXPECT_EQ(WidgetLook::linearFill(r, Image::FillMethod::Horizontal, 0, 7).rect, r);  // clamped
}

TEST(WidgetLook, RadialFillRunsClockwiseFromTheTopAlongTheBorder) {
    const ScreenRect r{0, 0, 100, 100};
    const auto quarter = WidgetLook::radialFill(r, 0, 0.25f);
    ASSERT_GE(quarter.size(), 3u);
    EXPECT_EQ(quarter.front(), Vec2(50, 50));
    EXPECT_NEAR(quarter[1].x, 50, 1e-3);  // straight up
    EXPECT_NEAR(quarter[1].y, 0, 1e-3);
    EXPECT_NEAR(quarter.back().x, 100, 1e-3);  // a quarter turn clockwise: the right
    EXPECT_NEAR(quarter.back().y, 50, 1e-3);
    // Starts at 1 because point 0 is the centre, from which the outline fans out.
    for (std::size_t i = 1; i < quarter.size(); ++i) {
        const Vec2 p = quarter[i];
        const bool onBorder = std::abs(p.x) < 1e-3 || std::abs(p.x - 100) < 1e-3 ||
                              std::abs(p.y) < 1e-3 || std::abs(p.y - 100) < 1e-3;
        EXPECT_TRUE(onBorder) << p.x << ", " << p.y;
    }
    const auto fromBottom = WidgetLook::radialFill(r, 1, 0.5f);
    EXPECT_NEAR(fromBottom[1].y, 100, 1e-3);
    // With nothing to fill just the centre remains, which makes no triangle.
    EXPECT_EQ(WidgetLook::radialFill(r, 0, 0).size(), 1u);
}

// The block is kept inside by taking its size off the free space: the middle is 10 + (100 - 40) /
// 2 = 40 across, the lower right corner 10 + 100 - 40 = 70 across and 20 + 50 - 10 = 60 down.
TEST(WidgetLook, AnchorsPlaceABlockInsideTheRect) {
    const ScreenRect r{10, 20, 100, 50};
    const Vec2 size{40, 10};
    EXPECT_EQ(WidgetLook::anchorPosition(r, size, TextAnchor::UpperLeft), Vec2(10, 20));
    EXPECT_EQ(WidgetLook::anchorPosition(r, size, TextAnchor::MiddleCenter), Vec2(40, 40));
    EXPECT_EQ(WidgetLook::anchorPosition(r, size, TextAnchor::LowerRight), Vec2(70, 60));
}

}  // namespace
}  // namespace vh::desktop
