#pragma once
// A framebuffer of its own: one or two RGBA8 colour images and a depth buffer, all renderbuffers.
// Drawn into off the window: screenshots, the world at a lower resolution, pictures of meshes.
#include <GLES3/gl3.h>

#include <array>
#include <string>

namespace platform {

struct RenderTarget {
    static constexpr int kMaxColors = 2;
    GLuint fbo = 0, depth = 0;
    std::array<GLuint, kMaxColors> colors{};
    int width = 0, height = 0, colorCount = 0;

    /// Made (again, if its size or count differs) at `w` x `h` with `count` colour images; the bound
    /// framebuffer stays bound. False, with the cause, if the driver cannot make it.
    bool Ensure(int w, int h, int count, std::string& error);
    void Release();
};

}  // namespace platform
