/*
 * Computes a widget's pixel rectangle by collecting its ancestors' layouts up to the canvas, then
 * resolving them from the outermost inwards, because each needs its parent's finished rectangle.
 */
#include "engine/ui/UIRect.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Canvas.h"

namespace vh {

ScreenRect UIRect::screenRect(Vec2 screen) const {
    // The chain of layouts from the canvas down to this widget.
    std::vector<const UIRect*> chain;
    const Canvas* canvas = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const GameObject& g = t->gameObject();
        // Stops before the canvas object's own UIRect is added, so the canvas always spans the
        // whole screen.
        if ((canvas = g.GetComponent<Canvas>())) break;
        if (const UIRect* r = g.GetComponent<UIRect>()) chain.push_back(r);
    }
    const float scale =
        canvas ? canvas->scaleFactor(screen) : Canvas::scaleFactor(screen, {1280, 720}, 0.5f);
    Vec2 min(0), size = screen / scale;  // canvas units, y up
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const UIRect& r = **it;
        // In a parent 200 wide, both anchors at 0.5 give a0 = a1 = 100; with sizeDelta 100, pivot
        // 0.5 and no offset the widget spans 50 to 150.
        const Vec2 a0 = min + r.anchorMin * size;
        const Vec2 a1 = min + r.anchorMax * size;
        const Vec2 newSize = (a1 - a0) + r.sizeDelta;
        const Vec2 pivotAt = a0 + (a1 - a0) * r.pivot + r.anchoredPosition;
        min = pivotAt - newSize * r.pivot;
        size = newSize;
    }
    // Flips y: the top edge, min.y + size.y in canvas units, is measured down from the screen's
    // top.
    return ScreenRect(min.x * scale, screen.y - (min.y + size.y) * scale, size.x * scale,
                      size.y * scale);
}

void UIRect::describe(Fields& f) {
    f.field("anchorMin", anchorMin);
    f.field("anchorMax", anchorMax);
    f.field("pivot", pivot);
    f.field("anchoredPosition", anchoredPosition);
    f.field("sizeDelta", sizeDelta);
}

VH_REGISTER_COMPONENT(UIRect) {}

}  // namespace vh
