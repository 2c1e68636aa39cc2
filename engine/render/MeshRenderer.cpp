/*
 * Combines a mesh's own look with that of its shared material. drawColor and drawTexture look the
 * material up at each call, so a changed material shows at the next one.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Reflection.h"
#include "engine/render/ColorField.h"
#include "engine/render/Material.h"

namespace vh {

VH_REGISTER_COMPONENT(MeshRenderer) {
    c.method("SetMaterial",
             static_cast<void (MeshRenderer::*)(const std::string&)>(&Renderer::setMaterial));
    c.method("SetTexture", &MeshRenderer::setTexture);
}

void MeshRenderer::describe(Fields& f) {
    Renderer::describe(f);
    f.field("mesh", mesh, {"Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad", "Frustum"});
    colorField(f, "color", color);
    f.field("texture", texture);
    f.field("emission", emission);
}

Color MeshRenderer::drawColor() const {
    const Material* m = sharedMaterial();
    if (!m) return color;
    // Multiplied per channel: red 0.5 on a material's 0.8 gives 0.4, and white leaves the
    // material's colour as it is.
    return Color{color.r * m->color.r, color.g * m->color.g, color.b * m->color.b,
                 color.a * m->color.a};
}

std::string MeshRenderer::drawTexture() const {
    if (!texture.empty()) return texture;
    const Material* m = sharedMaterial();
    return m ? m->texture : std::string();
}

}  // namespace vh
