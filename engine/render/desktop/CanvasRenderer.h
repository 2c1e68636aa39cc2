#pragma once
// Draws the UI library's draw lists with buffers and a vertex layout kept from frame to
// frame. The software rasteriser charged the library's own GL backend (a layout made anew
// each frame, buffers refilled in place) a fixed price each frame, however little was drawn.
#include <cstdint>

#include "engine/render/desktop/ShaderProgram.h"

struct ImDrawData;

namespace vh::desktop {

class CanvasRenderer {
public:
    CanvasRenderer() = default;
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // Needs the GL context; false when the program does not build.
    bool init();
    // Blends `data` over the bound framebuffer of `width` x `height` pixels.
    void draw(const ImDrawData& data, int width, int height);

private:
    ShaderProgram program_;
    std::uint32_t vao_ = 0, vertices_ = 0, indices_ = 0;
};

}  // namespace vh::desktop
