#pragma once
// A linked GLSL program. A source that does not compile logs the driver's
// message and leaves the program invalid (its draws are skipped).
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace vh::desktop {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    bool valid() const { return program_ != 0; }
    void use() const;

    int uniform(const char* name) const;
    void set(const char* name, const glm::mat4& m) const;
    void set(const char* name, const glm::vec3& v) const;
    void set(const char* name, const glm::vec2& v) const;
    void set(const char* name, int value) const;

private:
    std::uint32_t program_ = 0;
};

}  // namespace vh::desktop
