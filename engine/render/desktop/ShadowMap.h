#pragma once
// A depth texture drawn from a directional light, read back with the hardware's
// depth comparison and its 2 x 2 filter. Outside the map everything is lit. What is
// drawn into it is read from the next frame on, through its copy (TextureCopy.h).
#include <cstdint>

#include "engine/render/desktop/TextureCopy.h"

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
    void begin(int x, int y, int width, int height);
    // Makes what was drawn since readable: call while nothing is being drawn.
    void publish() { copy_.publish(); }
    std::uint32_t texture() const { return copy_.read(); }
    int size() const { return size_; }

private:
    std::uint32_t texture_ = 0, framebuffer_ = 0;
    TextureCopy copy_;
    int size_ = 0;
};

}  // namespace vh::desktop
