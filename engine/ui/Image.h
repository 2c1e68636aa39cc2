#pragma once
// A picture on a canvas: a sprite (by name) tinted by a colour, optionally
// filled only in part (health bars, countdown rings, loading bars).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vh {

class Image : public Component {
    VH_COMPONENT(Image)
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite;        // sprite name; empty draws a plain rectangle of `color`
    Color color;               // tint with alpha
    Type type = Type::Simple;  // Filled draws only fillAmount of the sprite
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;         // 0 fills from left / bottom / top, 1 from the other side
    bool raycastTarget = true;  // catches touches (and so blocks what lies below)

    // Always 0..1: anything else is clamped (NaN reads 0).
    float fillAmount() const;
    void setFillAmount(float amount);

    void describe(Fields& f) override;

private:
    float fillAmount_ = 1;
};

}  // namespace vh
