/*
 * Makes a texture the first time its name is asked for and returns the stored one afterwards. A
 * miss generates the pixels, uploads them with their smaller levels and records the id. The cache
 * owns its textures until it is destroyed, so the GL context must still be current then.
 */
#include "engine/render/desktop/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/desktop/Gl.h"
#include "engine/render/desktop/MipChain.h"
#include "engine/render/desktop/ProceduralTexture.h"

namespace vh::desktop {

TextureCache::~TextureCache() {
    for (auto& [name, id] : textures_) {
        GLuint t = id;
        glDeleteTextures(1, &t);
    }
}

std::uint32_t TextureCache::get(std::string_view name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    TexturePixels pixels;
    if (name.empty()) {
        pixels.width = pixels.height = 1;
        pixels.rgba = {0xffffffffu};
    } else {
        pixels = ProceduralTexture::generate(name);
        if (!pixels.known)
            Log::write("Texture \"" + std::string(name) +
                       "\" is not a known picture: drawn as a placeholder");
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.rgba.data());
    int level = 0;
    // The full picture is level 0, so the first smaller one goes to level 1. The mipmapped filter
    // below needs the chain, or the texture is incomplete.
    for (const TexturePixels& smaller : MipChain::below(pixels))
        glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, smaller.width, smaller.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, smaller.rgba.data());
    // Nearest mip level: half the cost of blending two on a software rasteriser.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // A miss leaves no 2D texture bound on the active unit; a hit changes no binding.
    glBindTexture(GL_TEXTURE_2D, 0);
    // Placeholders are stored as well, which keeps the log to one line a name.
    textures_.emplace(std::string(name), id);
    return id;
}

}  // namespace vh::desktop
