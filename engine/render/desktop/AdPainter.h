#pragma once
// Paints the offline ad network's adverts over everything: its shown banners
// and its full-screen advert with the countdown and, once it may be closed, the
// close button. The close button's place is public so the client can hit it.
#include <vector>

#include "engine/ads/LocalAdNetwork.h"
#include "engine/ui/ScreenRect.h"

struct ImDrawList;

namespace vh::desktop {

class UiPainter;

class AdPainter {
public:
    // Service screen units (banner sizes) to pixels: a phone held landscape is
    // about 360 units tall.
    static float unitScale(Vec2 screen) { return screen.y / 360.0f; }
    static ScreenRect bannerRect(const VisibleBanner& banner, Vec2 screen);
    static ScreenRect closeButton(Vec2 screen);

    void paint(const LocalAdNetwork& network, ImDrawList& list, Vec2 screen,
               const UiPainter& text) const;
};

}  // namespace vh::desktop
