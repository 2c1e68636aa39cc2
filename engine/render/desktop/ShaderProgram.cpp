/*
 * Compiles a vertex and a fragment shader, links them and keeps the resulting program for drawing.
 * A failure at either stage logs the driver's message, frees what was made and returns false. The
 * setters look a uniform up by name on each call and write to whichever program is current, so
 * use() must come before them.
 */
#include "engine/render/desktop/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/desktop/Gl.h"

namespace vh::desktop {
namespace {

// Returns 0 on failure, a name GL never gives to a shader, so callers can test the result
// directly.
GLuint compile(const std::string& name, GLenum stage, const char* source) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        Log::write("Shader " + name + " does not compile: " + info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::build(const std::string& name, const char* vertexSource,
                          const char* fragmentSource) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so one build logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Still attached, the shaders are only marked for deletion here and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(p, sizeof info, nullptr, info);
        Log::write("Shader " + name + " does not link: " + info);
        glDeleteProgram(p);
        return false;
    }
    // Set only after a successful link, so a new object whose build failed stays invalid.
    program_ = p;
    return true;
}

void ShaderProgram::use() const { glUseProgram(program_); }

// Gives -1 for a name the linked program does not use; the glUniform calls silently ignore that
// location.
int ShaderProgram::uniform(const char* name) const { return glGetUniformLocation(program_, name); }

void ShaderProgram::set(const char* name, const glm::mat4& m) const {
    glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::set(const char* name, const glm::vec3& v) const {
    glUniform3f(uniform(name), v.x, v.y, v.z);
}
void ShaderProgram::set(const char* name, const glm::vec2& v) const {
    glUniform2f(uniform(name), v.x, v.y);
}
void ShaderProgram::set(const char* name, int value) const { glUniform1i(uniform(name), value); }

}  // namespace vh::desktop
