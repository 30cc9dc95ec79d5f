/*
 * Has the world drawn into an off-screen image, then copies that to the target through a shader
 * that blurs away from a focus point and darkens the corners. Begin() makes whatever is missing or
 * of the wrong size and leaves its framebuffer bound for the world. Finish() must follow with that
 * framebuffer still bound, since it discards the bound depth before switching to the target. The
 * GL objects last from frame to frame until Release(), which needs the context current.
 */
#include "platform/sdl/LensPass.h"

namespace platform {

namespace {

// One triangle over the whole screen, its corners from the vertex number.
const char* kVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Twelve taps on two rings, only where there is blur to draw: the sharp middle costs one.
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uWorld;
uniform vec2 uFocus;
uniform vec2 uPixel;   // one screen pixel of a 720-pixel-high screen, in texture units
uniform float uAspect;
uniform float uSharp;
uniform float uBlur;
uniform float uVignette;
layout(location = 0) out vec4 oColor;
void main() {
    vec3 c = texture(uWorld, vUv).rgb;
    vec2 away = (vUv - uFocus) * vec2(uAspect, 1.0);
    float r = uBlur * smoothstep(uSharp, uSharp + 0.5, length(away));
    if (r > 0.75) {
        vec2 s = uPixel * r;
        vec3 outer = texture(uWorld, vUv + s * vec2(1.0, 0.0)).rgb + texture(uWorld, vUv + s * vec2(-1.0, 0.0)).rgb +
                     texture(uWorld, vUv + s * vec2(0.0, 1.0)).rgb + texture(uWorld, vUv + s * vec2(0.0, -1.0)).rgb +
                     texture(uWorld, vUv + s * vec2(0.7, 0.7)).rgb + texture(uWorld, vUv + s * vec2(-0.7, 0.7)).rgb +
                     texture(uWorld, vUv + s * vec2(0.7, -0.7)).rgb + texture(uWorld, vUv + s * vec2(-0.7, -0.7)).rgb;
        vec2 h = s * 0.5;
        vec3 inner = texture(uWorld, vUv + h * vec2(0.9, 0.4)).rgb + texture(uWorld, vUv + h * vec2(-0.4, 0.9)).rgb +
                     texture(uWorld, vUv + h * vec2(-0.9, -0.4)).rgb + texture(uWorld, vUv + h * vec2(0.4, -0.9)).rgb;
        c = c * 0.16 + inner * 0.09 + outer * 0.06;
    }
    vec2 edge = (vUv - 0.5) * 2.0;
    float corner = smoothstep(0.45, 1.35, length(edge * vec2(1.0, 0.8)));
    oColor = vec4(c * (1.0 - uVignette * corner), 1.0);
}
)";

}  // namespace

LensPass::~LensPass() { Release(); }

void LensPass::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    // With names and sizes at zero, the next Begin() makes everything anew.
    fbo_ = color_ = depth_ = vao_ = 0;
    width_ = height_ = 0;
    program_.Release();
}

bool LensPass::Begin(int w, int h, std::string& error) {
    if (!program_.id() && !program_.Build(kVertex, kFragment, error)) return false;
    if (!vao_) glGenVertexArrays(1, &vao_);
    // At an unchanged size this is skipped and the framebuffer is only bound again.
    if (!fbo_ || w != width_ || h != height_) {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (color_) glDeleteTextures(1, &color_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The texture has a single level, and the default minifying filter wants mipmaps; without
        // this it would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Blur taps past the border repeat the edge texel instead of bringing in the opposite side
        // of the screen.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            error = "framebuffer incomplete (status " + std::to_string(status) + ")";
            // Drops the program as well, so a later call starts from nothing. The sizes are stored
            // only after this check, so they describe a complete framebuffer.
            Release();
            return false;
        }
        width_ = w;
        height_ = h;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return true;
}

void LensPass::Finish(const RenderSettings::Lens& lens, int width, int height, GLuint target) {
    const GLenum depth = GL_DEPTH_ATTACHMENT;
    // Acts on the bound framebuffer, so it has to come before the target is bound.
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);  // a tiled GPU need not write it back
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    // State left by the world's drawing could reject or blend the triangle. It stays off
    // afterwards, so later drawing must enable what it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    program_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glUniform1i(program_.Uniform("uWorld"), 0);
    glUniform2f(program_.Uniform("uFocus"), lens.focus.x, lens.focus.y);
    float aspect = height > 0 ? float(width) / float(height) : 1.0f;
    // Blur is measured on a screen 720 high whatever the real size: at 1920 x 1080 the steps are
    // 1/1280 and 1/720, so a radius of 2 covers 3 real pixels.
    glUniform2f(program_.Uniform("uPixel"), 1.0f / (720.0f * aspect), 1.0f / 720.0f);
    glUniform1f(program_.Uniform("uAspect"), aspect);
    // Distance from the focus counts in screen heights. A radius of 0.3 stays sharp up to 0.3 and
    // reaches full blur at 0.8.
    glUniform1f(program_.Uniform("uSharp"), lens.sharpRadius);
    // A radius of 0.75 or less takes the single tap. Above it the weights sum to one, 0.16 + 4 x
    // 0.09 + 8 x 0.06, so blurring keeps the brightness.
    glUniform1f(program_.Uniform("uBlur"), lens.blur);
    // The share of light lost at the very corners: nearly all of this value applies there, about a
    // third at the middle of the top edge, and none at the centre.
    glUniform1f(program_.Uniform("uVignette"), lens.vignette);
    glBindVertexArray(vao_);
    // Vertices 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), which covers the screen without a
    // vertex buffer; the vertex array bound above holds no attributes.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Unbound so that the image is not still on this unit when the next Begin() makes it a render
    // target.
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace platform
