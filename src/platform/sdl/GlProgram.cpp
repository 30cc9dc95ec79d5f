/*
 * Compiles two shaders, links them into a program and remembers its uniform locations. Build
 * starts by releasing the old program, so a failed build leaves id 0 and an empty location map.
 * The methods make GL calls, so they need a current context.
 */
#include "platform/sdl/GlProgram.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

GLuint Compile(GLenum type, const char* source, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an empty log still reads as a terminated string.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(s, length, nullptr, log.data());
    error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
    glDeleteShader(s);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() { Release(); }

void GlProgram::Release() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
    // Locations belong to one linked program and mean nothing in the next.
    uniforms_.clear();
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    Release();
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL keeps an attached shader until its program is deleted, so both can be given up here
    // whether or not the link worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
        glGetProgramInfoLog(p, length, nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(p);
        return false;
    }
    id_ = p;
    return true;
}

GLint GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    // A -1 is remembered too, so a missing name is asked for just once per program.
    GLint loc = glGetUniformLocation(id_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace platform
