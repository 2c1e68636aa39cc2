/*
 * Start picks one of two texture lists by the saved mode and hands it to apply() once for each of
 * three materials. apply() checks both indexes and the material name before it writes the texture
 * name into the render system's material library.
 */
#include "game/props/texturechange.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderSystem.h"
#include "game/common/ProgressKeys.h"

VH_REGISTER_COMPONENT(texturechange) {}

void texturechange::describe(vh::Fields& f) {
    f.field("material", material);
    f.field("texture", texture);
    f.field("maintexture1", maintexture1);
}

void texturechange::Start() {
    const bool alternate = vh::Prefs::GetInt(keys::Mode) == 1;
    const std::vector<std::string>& set = alternate ? texture : maintexture1;
    // Used only in error text, so that a failure names the list by its field name.
    const std::string setName = alternate ? "texture" : "maintexture1";
    apply(0, set, setName, 0);
    apply(1, set, setName, 1);
    apply(2, set, setName, 1);
}

// A short list or an unknown material stops the switch there, like a missing
// scene reference: the materials before it keep their new texture.
void texturechange::apply(std::size_t materialIndex, const std::vector<std::string>& set,
                          const std::string& setName, std::size_t textureIndex) {
    if (materialIndex >= material.size())
        throw vh::MissingReference("material[" + std::to_string(materialIndex) + "]");
    // A list with one entry passes the first call and stops the second, reported for example as
    // "texture[1]".
    if (textureIndex >= set.size())
        throw vh::MissingReference(setName + "[" + std::to_string(textureIndex) + "]");
    vh::MaterialLibrary& library = gameObject().engine().system<vh::RenderSystem>().materials();
    const std::string& name = material[materialIndex];
    // The result of find() is dereferenced without a test, so the name has to be known here.
    if (!library.contains(name)) throw vh::MissingReference("material \"" + name + "\"");
    library.find(name)->texture = set[textureIndex];
}
