#pragma once
// The world drawn through RenderSettings::Lens: into a texture of its own, then onto the screen with
// the corners darkened and a soft blur that grows away from the point in focus. Only while a lens is
// on; its texture and program are made when first needed and given back once it is off.
#include "platform/Render.h"
#include "platform/sdl/GlProgram.h"

#include <GLES3/gl3.h>

#include <string>

namespace platform {

class LensPass {
public:
    LensPass() = default;
    ~LensPass();
    LensPass(const LensPass&) = delete;
    LensPass& operator=(const LensPass&) = delete;

    /// Binds a framebuffer of `w` x `h` for the world to be drawn into; false, with the cause, if the
    /// driver cannot make it or the program does not build.
    bool Begin(int w, int h, std::string& error);
    /// Draws what was drawn since Begin into `target`, `width` x `height` pixels, through `lens`, and
    /// leaves `target` bound.
    void Finish(const RenderSettings::Lens& lens, int width, int height, GLuint target);
    void Release();
    bool made() const { return fbo_ != 0; }

private:
    GlProgram program_;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0, vao_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace platform
