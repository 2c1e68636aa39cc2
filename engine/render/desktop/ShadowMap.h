#pragma once
// A depth texture drawn from a directional light, read back with the hardware's
// depth comparison and its 2 x 2 filter. Outside the map everything is lit.
#include <cstdint>

namespace vh::desktop {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Needs the GL context; false when the driver has no such framebuffer.
    bool init(int size);
    // Draws into the map from now on, inside the area (texels) cleared to the farthest depth.
    void begin(int x, int y, int width, int height) const;
    std::uint32_t texture() const { return texture_; }
    int size() const { return size_; }

private:
    std::uint32_t texture_ = 0, framebuffer_ = 0;
    int size_ = 0;
};

}  // namespace vh::desktop
