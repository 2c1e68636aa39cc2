#pragma once
// A light as render data. Directional lights shine along the transform's forward.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vh {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
    VH_COMPONENT(Light)
public:
    LightType type = LightType::Directional;
    Color color;
    float intensity = 1;
    float range = 10;      // point and spot (units)
    float spotAngle = 30;  // spot: full cone angle (degrees)
    bool shadows = false;  // directional: the brightest such light casts shadows
    int shadowMask = -1;   // the layers whose objects cast them (a house's ceilings need not)
    float flicker = 0;     // point lights: how deep the lamp dips now and then (0..1)
    // The sky's part, read from the brightest directional light: ambient light
    // (alpha 0: a neutral grey) and exponential fog in the camera's background colour.
    Color ambient{0, 0, 0, 0};
    float fogDensity = 0;

    void describe(Fields& f) override;
    bool isLit() const { return isActiveAndEnabled() && intensity > 0; }
};

}  // namespace vh
