#pragma once
// Layout of a widget inside its parent's rectangle, in canvas units (y up, as
// level designers author it): anchors as fractions of the parent, the pivot as
// a fraction of the widget, and position and size relative to the anchors.
// With both anchors at one point the widget has size sizeDelta; with anchors
// spread it stretches, sizeDelta adding to (or, negative, insetting) the span.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/ScreenRect.h"

namespace vh {

class UIRect : public Component {
    VH_COMPONENT(UIRect)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};  // pivot from the anchors' reference point (units)
    Vec2 sizeDelta{100, 100};     // units

    // Where the widget lands on a screen of that size (pixels, top-left origin).
    // Walks up through parent UIRects to the nearest Canvas, which fills the
    // screen; without a canvas the default reference layout is used.
    ScreenRect screenRect(Vec2 screenSize) const;

    void describe(Fields& f) override;
};

}  // namespace vh
