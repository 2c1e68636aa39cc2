#pragma once
// The root of a group of widgets. Its layout is authored at a reference
// resolution and scaled to the screen; disabling the canvas hides (and stops
// input to) every widget under it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vh {

class Canvas : public Component {
    VH_COMPONENT(Canvas)
public:
    int sortOrder = 0;                    // higher draws on top
    Vec2 referenceResolution{1280, 720};  // layout units of a full canvas
    float matchWidthOrHeight = 0.5f;      // 0 scales with the width, 1 with the height
    // The whole reference layout fits on any screen: the tighter of width and
    // height sets the scale (so nothing leaves a 4:3 or 21:9 screen). Off, the
    // two blend by matchWidthOrHeight.
    bool fitInside = true;

    // Screen pixels per layout unit.
    float scaleFactor(Vec2 screenSize) const;
    static float scaleFactor(Vec2 screenSize, Vec2 reference, float match);

    void Awake() override;
    void describe(Fields& f) override;
};

}  // namespace vh
