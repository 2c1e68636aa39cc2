#include "engine/render/desktop/Screenshot.h"

#include <cstring>

#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/render/desktop/Gl.h"

namespace vh::desktop {

Picture Screenshot::capture(int width, int height) {
    Picture p;
    if (width <= 0 || height <= 0) return p;
    p.width = width;
    p.height = height;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    p.rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&p.rgba[static_cast<std::size_t>(y) * row], &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;  // the window is opaque
    return p;
}

bool Screenshot::writePng(const Picture& p, const std::string& path) {
    if (p.width <= 0 || p.height <= 0 ||
        !stbi_write_png(path.c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4)) {
        Log::write("Screenshot " + path + " could not be written");
        return false;
    }
    Log::write("Screenshot written to " + path);
    return true;
}

}  // namespace vh::desktop
