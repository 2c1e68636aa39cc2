/*
 * Gathers the areas drawn in one texture into a single rectangle and copies that rectangle to a
 * second texture on publish(). attach() comes first, since its sizes bound what touch() accepts.
 */
#include "engine/render/desktop/TextureCopy.h"

#include <algorithm>
#include <cstring>

#include "engine/render/desktop/Gl.h"

namespace vh::desktop {

// Only the read texture is owned here; the drawn one is left to its maker.
TextureCopy::~TextureCopy() {
    if (read_) glDeleteTextures(1, &read_);
}

bool TextureCopy::available() {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Image copying is core from GL 4.3; older contexts may offer it as an extension.
    if (major > 4 || (major == 4 && minor >= 3)) return true;
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* name =
            reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (name && std::strcmp(name, "GL_ARB_copy_image") == 0) return true;
    }
    return false;
}

void TextureCopy::attach(std::uint32_t drawn, std::uint32_t read, int width, int height) {
    if (read_ && read_ != read) glDeleteTextures(1, &read_);
    drawn_ = drawn;
    read_ = read;
    width_ = width;
    height_ = height;
    dirty_ = {0, 0, 0, 0};
}

void TextureCopy::touch(int x, int y, int width, int height) {
    const int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
    // At width_ 100, x -10 with width 30 becomes 0 to 20.
    const int x1 = std::clamp(x + width, 0, width_), y1 = std::clamp(y + height, 0, height_);
    if (x1 <= x0 || y1 <= y0) return;
    if (dirty_[2] <= dirty_[0]) {
        dirty_ = {x0, y0, x1, y1};
        return;
    }
    // One box around both: 0..10 and 50..60 become 0..60, gap included.
    dirty_ = {std::min(dirty_[0], x0), std::min(dirty_[1], y0), std::max(dirty_[2], x1),
              std::max(dirty_[3], y1)};
}

void TextureCopy::publish() {
    if (dirty_[2] <= dirty_[0]) return;
    if (read_)
        glCopyImageSubData(drawn_, GL_TEXTURE_2D, 0, dirty_[0], dirty_[1], 0, read_, GL_TEXTURE_2D,
                           0, dirty_[0], dirty_[1], 0, dirty_[2] - dirty_[0], dirty_[3] - dirty_[1],
                           1);
    // Forgotten even with no read texture, where there is nothing to copy.
    dirty_ = {0, 0, 0, 0};
}

}  // namespace vh::desktop
