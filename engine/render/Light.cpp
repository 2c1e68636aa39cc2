/*
 * Describes a light's settings by name through Fields, with its colours going through colorField.
 */
#include "engine/render/Light.h"

#include "engine/core/Reflection.h"
#include "engine/render/ColorField.h"

namespace vh {

VH_REGISTER_COMPONENT(Light) {}

void Light::describe(Fields& f) {
    // These names stand in the order of LightType's enumerators; keep both in step.
    f.field("type", type, {"Directional", "Point", "Spot"});
    colorField(f, "color", color);
    f.field("intensity", intensity);
    f.field("range", range);
    f.field("spotAngle", spotAngle);
    f.field("shadows", shadows);
    f.field("shadowMask", shadowMask);
    f.field("flicker", flicker);
    colorField(f, "ambient", ambient);
    f.field("fogDensity", fogDensity);
}

}  // namespace vh
