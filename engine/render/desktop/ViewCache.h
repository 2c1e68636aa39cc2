#pragma once
// A small view's picture of what stands still in it (the minimap's house), colour and
// depth, kept between frames: drawn again only when what it shows changes, and copied
// under the moving things each frame. A picture drawn is read from the next frame on,
// through its copy (TextureCopy.h).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/desktop/TextureCopy.h"

namespace vh::desktop {

class ViewCache {
public:
    ViewCache() = default;
    ~ViewCache();
    ViewCache(const ViewCache&) = delete;
    ViewCache& operator=(const ViewCache&) = delete;

    // Sized to the view in pixels (a new size forgets the picture); false when the
    // driver has no such framebuffer.
    bool resize(int width, int height);
    // Draws into the picture from now on, over the whole of it.
    void begin();
    // Makes the picture drawn since readable: call while nothing is being drawn.
    void publish();
    std::uint32_t color() const { return colorCopy_.read(); }
    std::uint32_t depth() const { return depthCopy_.read(); }
    // What the picture was drawn from (0: nothing yet), the lamps that lit it, and frames since.
    struct Lamp {
        glm::vec4 position;  // w: 1 / range squared
        glm::vec3 color;
    };
    std::uint64_t stillKey = 0;
    std::vector<Lamp> lamps;
    int age = 0;
    bool pending = false;  // to be drawn again after this frame's views

private:
    void release();
    std::uint32_t framebuffer_ = 0, color_ = 0, depth_ = 0;
    TextureCopy colorCopy_, depthCopy_;
    int width_ = 0, height_ = 0;
    bool complete_ = false;
};

}  // namespace vh::desktop
