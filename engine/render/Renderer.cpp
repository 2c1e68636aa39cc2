/*
 * Describes the settings drawn components share and finds their material by name at each call, so
 * setMaterial takes effect at the next lookup.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/render/RenderSystem.h"

namespace vh {

void Renderer::describe(Fields& f) {
    f.field("material", material);
    f.field("castShadows", castShadows);
    f.field("receiveShadows", receiveShadows);
}

Material* Renderer::sharedMaterial() const {
    if (material.empty()) return nullptr;
    return gameObject().engine().system<RenderSystem>().materials().find(material);
}

}  // namespace vh
