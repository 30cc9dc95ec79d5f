/*
 * Makes and frees a framebuffer with its colour and depth renderbuffers, rebuilding it only when
 * the size or the clamped colour count changes.
 */
#include "platform/sdl/RenderTarget.h"

#include <algorithm>

namespace platform {

// Zeroing the ids and sizes lets this run on an empty or half-built target, and makes the next
// Ensure build anew.
void RenderTarget::Release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    for (GLuint& c : colors)
        if (c) glDeleteRenderbuffers(1, &c);
    if (depth) glDeleteRenderbuffers(1, &depth);
    fbo = depth = 0;
    colors = {};
    width = height = colorCount = 0;
}

namespace {
GLuint Storage(GLenum format, int w, int h) {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    glBindRenderbuffer(GL_RENDERBUFFER, id);
    glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
    return id;
}
}  // namespace

bool RenderTarget::Ensure(int w, int h, int count, std::string& error) {
    // Clamped before the comparison, so asking twice for 5 images reuses the target made with 2.
    count = std::clamp(count, 1, kMaxColors);
    if (fbo && width == w && height == h && colorCount == count) return true;
    Release();
    GLint bound = 0;
    // Read after Release, because deleting the bound framebuffer resets the binding to 0, and a
    // deleted name must not be bound again below.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    for (int i = 0; i < count; ++i) {
        colors[size_t(i)] = Storage(GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + i), GL_RENDERBUFFER, colors[size_t(i)]);
    }
    depth = Storage(GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "framebuffer incomplete (status " + std::to_string(status) + ")";
        Release();
        return false;
    }
    width = w;
    height = h;
    colorCount = count;
    return true;
}

}  // namespace platform
