#pragma once
// The picture in the current framebuffer, top row first, and its PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace vh::desktop {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // 4 bytes a pixel, rows from the top

    const std::uint8_t* pixel(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

class Screenshot {
public:
    // Reads the back buffer (call before swapping).
    static Picture capture(int width, int height);
    // False, with one log line, when the file cannot be written.
    static bool writePng(const Picture& picture, const std::string& path);
};

}  // namespace vh::desktop
