/*
 * Places and paints adverts in pixels, from sizes given in units of 1/360 of the screen height.
 * paint draws the visible banners first, then the full-screen advert over them if there is one.
 * That advert shows either a countdown or, once closable, the close button. closeButton works from
 * the screen size alone, so a hit test with the same size gets the painted place.
 */
#include "engine/render/desktop/AdPainter.h"

#include <imgui.h>

#include <cmath>
#include <string>

#include "engine/render/desktop/UiPainter.h"
#include "engine/ui/BannerStrip.h"

namespace vh::desktop {

ScreenRect AdPainter::bannerRect(const VisibleBanner& b, Vec2 screen) {
    const float k = unitScale(screen);
    const Vec2 size = b.size == AdSize::Banner ? Vec2(320, 50) : Vec2(300, 250);
    // On a 1280 by 720 screen k is 2, so a 320 by 50 banner takes 640 by 100 pixels.
    const Vec2 px = size * k;
    if (b.position.anchor == AdPosition::Anchor::Top && b.size == AdSize::Banner)
        return BannerStrip::banner(screen);
    if (b.position.anchor == AdPosition::Anchor::Top) return {(screen.x - px.x) / 2, 0, px.x, px.y};
    // Without the Top anchor, x and y are the left and top corner in units, scaled like the size.
    return {static_cast<float>(b.position.x) * k, static_cast<float>(b.position.y) * k, px.x, px.y};
}

ScreenRect AdPainter::closeButton(Vec2 screen) {
    // At 720 pixels high the side is 72, and the gaps to the right and top edges are both 28.8.
    // Below 320 pixels high the floor of 32 takes over.
    const float side = std::max(32.0f, 36 * unitScale(screen));
    return {screen.x - side * 1.4f, side * 0.4f, side, side};
}

void AdPainter::paint(const LocalAdNetwork& network, ImDrawList& list, Vec2 screen,
                      const UiPainter& text) const {
    const float k = unitScale(screen);
    for (const VisibleBanner& b : network.visibleBanners()) {
        const ScreenRect r = bannerRect(b, screen);
        list.AddRectFilled({r.x, r.y}, {r.x + r.width, r.y + r.height},
                           IM_COL32(250, 246, 235, 255));
        list.AddRect({r.x, r.y}, {r.x + r.width, r.y + r.height}, IM_COL32(120, 110, 90, 255), 0, 0,
                     2);
        const ScreenRect badge{r.x + 4 * k, r.y + 4 * k, 22 * k, 12 * k};
        list.AddRectFilled({badge.x, badge.y}, {badge.x + badge.width, badge.y + badge.height},
                           IM_COL32(240, 180, 40, 255));
        text.drawText(list, badge, "Ad", 9 * k, {0.1f, 0.1f, 0.1f, 1}, TextAnchor::MiddleCenter,
                      false);
        text.drawText(list, r, "Vossa House - house advert", 14 * k, {0.2f, 0.15f, 0.1f, 1},
                      TextAnchor::MiddleCenter);
    }
    const auto& overlay = network.overlay();
    if (!overlay) return;
    list.AddRectFilled({0, 0}, {screen.x, screen.y},
                       IM_COL32(18, 16, 28, 255));  // opaque: the game stops behind it
    const ScreenRect whole{0, 0, screen.x, screen.y};
    const std::string kind = overlay->kind == AdKind::Rewarded ? "Rewarded advert" : "Advert";
    text.drawText(list, {0, screen.y * 0.18f, screen.x, 30 * k}, kind, 14 * k,
                  {0.9f, 0.75f, 0.3f, 1}, TextAnchor::MiddleCenter);
    text.drawText(list, whole, overlay->title.empty() ? "Vossa House" : overlay->title, 28 * k,
                  {1, 1, 1, 1}, TextAnchor::MiddleCenter);
    const ScreenRect footer{0, screen.y * 0.72f, screen.x, 30 * k};
    if (!overlay->closable) {
        // Rounded up, so 0.2 seconds left still reads 1, and a negative rest reads 0.
        const int seconds = static_cast<int>(std::ceil(std::max(overlay->remainingSeconds, 0.0)));
        text.drawText(list, footer, "Closes in " + std::to_string(seconds), 14 * k,
                      {0.8f, 0.8f, 0.85f, 1}, TextAnchor::MiddleCenter);
        // Leaving here keeps the button unpainted during the countdown; closeButton gives its
        // place whether or not the advert is closable.
        return;
    }
    if (overlay->kind == AdKind::Rewarded)
        text.drawText(list, footer,
                      overlay->rewardGranted ? "Reward granted" : "Watch to the end for the reward",
                      14 * k, {0.6f, 0.95f, 0.6f, 1}, TextAnchor::MiddleCenter);
    const ScreenRect c = closeButton(screen);
    list.AddCircleFilled({c.x + c.width / 2, c.y + c.height / 2}, c.width / 2,
                         IM_COL32(235, 235, 240, 255), 32);
    // The cross stays 30% of the width inside the button; its strokes are 3 pixels wide up to k =
    // 2 and grow with k after that.
    const float m = c.width * 0.3f;
    const ImU32 ink = IM_COL32(30, 30, 40, 255);
    list.AddLine({c.x + m, c.y + m}, {c.x + c.width - m, c.y + c.height - m}, ink,
                 3 * std::max(1.0f, k / 2));
    list.AddLine({c.x + c.width - m, c.y + m}, {c.x + m, c.y + c.height - m}, ink,
                 3 * std::max(1.0f, k / 2));
}

}  // namespace vh::desktop
