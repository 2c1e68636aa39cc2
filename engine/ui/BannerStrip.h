#pragma once
// The strip at the top centre of the screen kept for the advert banner: the
// banner's own size in service units (320 x 50, a landscape phone being about 360
// units tall) and a small margin. Layouts keep their titles and buttons out of it,
// shown or not, so a banner never covers them.
#include "engine/core/Math.h"
#include "engine/ui/ScreenRect.h"

namespace vh {

struct BannerStrip {
    static constexpr float kUnitsTall = 360;  // a landscape phone's height in service units
    static constexpr float kWidth = 320, kHeight = 50, kMargin = 4;

    static float unitScale(Vec2 screen) { return screen.y / kUnitsTall; }
    // The banner itself, at the top centre.
    static ScreenRect banner(Vec2 screen) {
        const float k = unitScale(screen);
        return {(screen.x - kWidth * k) / 2, 0, kWidth * k, kHeight * k};
    }
    // The banner with its margin: what layouts keep free.
    static ScreenRect rect(Vec2 screen) {
        const ScreenRect b = banner(screen);
        const float m = kMargin * unitScale(screen);
        return {b.x - m, 0, b.width + 2 * m, b.height + m};
    }
};

}  // namespace vh
