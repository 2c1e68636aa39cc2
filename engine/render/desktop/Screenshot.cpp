/*
 * Reads the back buffer into memory and flips it so the top row comes first, then encodes such a
 * picture as a PNG and writes it to disk. The two steps share only the Picture handed between
 * them. A capture of no size yields an empty Picture, which the writer refuses with a log line.
 */
#include "engine/render/desktop/Screenshot.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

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
    // With a pack alignment of 8, an odd width would pad its rows and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    p.rgba.resize(bottomUp.size());
    // GL hands back the bottom row first: at height 3, row 0 is taken from row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&p.rgba[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;  // the window is opaque
    return p;
}

bool Screenshot::writePng(const Picture& p, const std::string& path) {
    // Encoded in memory and written here, so a failure can say why.
    std::string png;
    auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data),
                                              static_cast<std::size_t>(size));
    };
    if (p.width <= 0 || p.height <= 0 ||
        !stbi_write_png_to_func(append, &png, p.width, p.height, 4, p.rgba.data(), p.width * 4)) {
        Log::write("Screenshot " + path + " could not be written: there is no picture to write");
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file && std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // Taken before fclose, which may change errno.
    int error = ok ? 0 : errno;
    // Closed even after a failed write. Buffered bytes may only reach the disk here, so a failing
    // close counts too, but an earlier error is kept.
    if (file && std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        Log::write("Screenshot " + path + " could not be written: " + std::strerror(error));
        return false;
    }
    Log::write("Screenshot written to " + path);
    return true;
}

}  // namespace vh::desktop
