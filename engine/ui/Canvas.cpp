#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UiSystem.h"

namespace vh {

float Canvas::scaleFactor(Vec2 screen, Vec2 reference, float match) {
    if (!(reference.x > 0) || !(reference.y > 0) || !(screen.x > 0) || !(screen.y > 0)) return 1;
    // Blending in log space keeps a screen twice as wide and half as tall at scale 1.
    const float m = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.5f;
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    return std::exp2(logW + (logH - logW) * m);
}

float Canvas::scaleFactor(Vec2 screen) const {
    if (fitInside && referenceResolution.x > 0 && referenceResolution.y > 0 && screen.x > 0 &&
        screen.y > 0)
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    return scaleFactor(screen, referenceResolution, matchWidthOrHeight);
}

// Touches reach the widgets only once the canvas side of the engine runs.
void Canvas::Awake() { gameObject().engine().system<UiSystem>(); }

void Canvas::describe(Fields& f) {
    f.field("sortOrder", sortOrder);
    f.field("referenceResolution", referenceResolution);
    f.field("matchWidthOrHeight", matchWidthOrHeight);
    f.field("fitInside", fitInside);
}

VH_REGISTER_COMPONENT(Canvas) {}

}  // namespace vh
