#pragma once
// A texture the rasteriser draws into, and the copy of it that is read. The software
// rasteriser waits for all the drawing in flight whenever a texture it has drawn into
// is bound for reading (its finished frames keep the texture named for a while), so a
// picture drawn in one frame is copied on the CPU at the start of the next, while
// nothing is in flight, and only the copy is ever bound. Without image copies in the
// driver the drawn texture is read itself.
#include <array>
#include <cstdint>

namespace vh::desktop {

class TextureCopy {
public:
    TextureCopy() = default;
    ~TextureCopy();
    TextureCopy(const TextureCopy&) = delete;
    TextureCopy& operator=(const TextureCopy&) = delete;

    // Whether the driver copies images (needs the GL context).
    static bool available();
    // The read texture for `drawn` (same format and size); `read` is a texture already
    // made with its sampling parameters set, or 0 to read `drawn` itself.
    void attach(std::uint32_t drawn, std::uint32_t read, int width, int height);
    // Texels of `drawn` changed (x, y, width, height).
    void touch(int x, int y, int width, int height);
    void touchAll() { touch(0, 0, width_, height_); }
    // Copies what changed since the last time: call while nothing is being drawn.
    void publish();
    std::uint32_t read() const { return read_ ? read_ : drawn_; }

private:
    std::uint32_t drawn_ = 0, read_ = 0;
    int width_ = 0, height_ = 0;
    std::array<int, 4> dirty_{0, 0, 0, 0};  // x0, y0, x1, y1; empty when x1 <= x0
};

}  // namespace vh::desktop
