#pragma once
// A primitive mesh drawn with a colour and an optional texture.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace vh {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad, Frustum };

class MeshRenderer : public Renderer {
    VH_COMPONENT(MeshRenderer)
public:
    PrimitiveType mesh = PrimitiveType::Box;  // unit size, scaled by the transform
    Color color;                              // multiplied by the material's colour
    std::string texture;                      // overrides the material's texture when set
    float emission = 0;                       // glows by itself (lamp shades, screens, windows)

    void describe(Fields& f) override;

    // What the renderer draws with: own colour × material colour, own texture else the material's.
    Color drawColor() const;
    std::string drawTexture() const;

    void setTexture(const std::string& name) { texture = name; }
};

}  // namespace vh
