/*
 * Keeps an image's fill fraction within 0..1 on both write and read, and lists its fields for
 * reflection, with setFillAmount callable by name.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/ui/ColorField.h"

namespace vh {

// NaN needs its own test: std::clamp compares with < only, so a NaN would pass through unchanged.
static float clampFill(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

// Scene files write the field directly, so the read clamps as well.
float Image::fillAmount() const { return clampFill(fillAmount_); }
void Image::setFillAmount(float amount) { fillAmount_ = clampFill(amount); }

void Image::describe(Fields& f) {
    f.field("sprite", sprite);
    colorField(f, "color", color);
    f.field("type", type, {"Simple", "Filled"});
    f.field("fillMethod", fillMethod, {"Horizontal", "Vertical", "Radial360"});
    f.field("fillOrigin", fillOrigin);
    f.field("fillAmount", fillAmount_);
    f.field("raycastTarget", raycastTarget);
}

VH_REGISTER_COMPONENT(Image) { c.method("setFillAmount", &Image::setFillAmount); }

}  // namespace vh
