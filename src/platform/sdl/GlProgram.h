#pragma once
// A linked GLSL ES 3.00 program with its uniform locations looked up by name once.
#include <GLES3/gl3.h>

#include <map>
#include <string>

namespace platform {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; false with the compiler's log in `error`.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const { glUseProgram(id_); }
    /// -1 when the program has no such active uniform.
    GLint Uniform(const char* name);
    GLuint id() const { return id_; }
    void Release();

private:
    GLuint id_ = 0;
    std::map<std::string, GLint, std::less<>> uniforms_;
};

}  // namespace platform
