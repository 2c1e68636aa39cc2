#pragma once
// GL textures made on first use from their names (see ProceduralTexture.h),
// shared by the scene and the canvas. Needs the client's GL context.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace vh::desktop {

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of that name; empty gives plain white. Unknown names log once.
    std::uint32_t get(std::string_view name);
    std::uint32_t white() { return get(""); }
    std::size_t size() const { return textures_.size(); }

private:
    std::map<std::string, std::uint32_t, std::less<>> textures_;
};

}  // namespace vh::desktop
