/*
 * Keeps a framebuffer whose colour and depth textures are each paired with a texture for reading.
 * The order is resize, then begin, then the caller's drawing, and publish once nothing is in
 * flight; color and depth then give the published picture. resize also clears the record of what
 * was drawn, which callers hold in the public fields.
 */
#include "engine/render/desktop/ViewCache.h"

#include "engine/render/desktop/Gl.h"

namespace vh::desktop {
namespace {

// The textures have a single level, so the minifying filter must be set: GL's default expects
// mipmaps and would leave them incomplete. Leaves the new texture bound.
GLuint texture(GLint format, GLenum layout, GLenum type, int width, int height) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, layout, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace

ViewCache::~ViewCache() { release(); }

void ViewCache::release() {
    // GL ignores the name 0 when deleting, so this also works before the first resize, and zeroing
    // the names makes a second call harmless.
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &color_);
    glDeleteTextures(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    complete_ = false;
}

bool ViewCache::resize(int width, int height) {
    // A failed framebuffer keeps its name, so asking again for the same size returns the stored
    // false without building it anew.
    if (framebuffer_ && width == width_ && height == height_) return complete_;
    release();
    width_ = width;
    height_ = height;
    // ViewKey::value never gives 0, so no key can match and the new, empty textures can't pass for
    // a finished picture.
    stillKey = 0;
    lamps.clear();
    color_ = texture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, width, height);
    depth_ = texture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, width, height);
    const bool copied = TextureCopy::available();
    colorCopy_.attach(color_,
                      copied ? texture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, width, height) : 0,
                      width, height);
    depthCopy_.attach(
        depth_,
        copied ? texture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, width, height)
               : 0,
        width, height);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete_;
}

void ViewCache::begin() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    // A scissor box left by earlier drawing would limit both clears and draws to a part of the
    // picture.
    glDisable(GL_SCISSOR_TEST);
    // Marked whole before the drawing happens, so the next publish copies everything, whatever the
    // caller touches.
    colorCopy_.touchAll();
    depthCopy_.touchAll();
}

void ViewCache::publish() {
    colorCopy_.publish();
    depthCopy_.publish();
}

}  // namespace vh::desktop
