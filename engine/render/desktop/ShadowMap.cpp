/*
 * Keeps a square depth texture with a framebuffer to draw into it, and hands finished areas to the
 * texture that is read. Each update goes through begin(), which clears an area and marks it as
 * changed, then the caller's drawing, then publish(). Where the driver can copy images, drawing
 * and reading use separate textures.
 */
#include "engine/render/desktop/ShadowMap.h"

#include "engine/core/Log.h"
#include "engine/render/desktop/Gl.h"

namespace vh::desktop {
namespace {

// A depth texture; `compared` sets it up for reading as a shadow map.
GLuint depthTexture(int size, bool compared) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, compared ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, compared ? GL_LINEAR : GL_NEAREST);
    if (compared) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        // Depth 1 beyond the edge passes the less-or-equal comparison for references up to 1, so
        // places outside the map count as lit.
        const float farthest[4] = {1, 1, 1, 1};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farthest);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    return id;
}

}  // namespace

// GL ignores the name 0, so this also holds when init() never ran. The separate read texture is
// deleted by copy_.
ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

bool ShadowMap::init(int size) {
    size_ = size;
    const bool copied = TextureCopy::available();
    // With copying, the drawn texture is plain and the second one compares; without it, this one
    // has to compare.
    texture_ = depthTexture(size, !copied);
    copy_.attach(texture_, copied ? depthTexture(size, true) : 0, size, size);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment, and a selected colour buffer could make the framebuffer
    // incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Until something is drawn into it, the map lights everything.
    if (complete) {
        // Clears the whole map and marks all of it changed, so publish() also fills the read
        // texture.
        begin(0, 0, size, size);
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        publish();
    } else {
        Log::write("No shadow map framebuffer here: drawn without shadows");
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return complete;
}

void ShadowMap::begin(int x, int y, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The viewport covers the whole map even for a partial redraw, keeping the projection the
    // same; the scissor alone limits the clear and the drawing.
    glViewport(0, 0, size_, size_);
    glScissor(x, y, width, height);
    glEnable(GL_SCISSOR_TEST);
    // glClear leaves depth untouched while depth writes are off.
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    copy_.touch(x, y, width, height);
}

}  // namespace vh::desktop
