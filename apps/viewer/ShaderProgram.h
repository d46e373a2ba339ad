#pragma once

#include "Gl.h"

#include <string>
#include <string_view>

namespace ck::viewer {

/// A linked vertex + fragment program. The sources are bodies without a `#version` line: the
/// program puts the desktop (GLSL 3.30 core) or the phone (GLSL ES 3.00) header in front, so one
/// text serves both and must stay inside what the two languages share.
class ShaderProgram {
public:
    /// Compiles and links; on failure logs the compiler's message under `name` and stays invalid.
    ShaderProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool IsValid() const { return m_program != 0; }
    GLuint Id() const { return m_program; }
    /// The location of a uniform; -1 when the program has none of that name.
    GLint Uniform(const char* name) const { return glGetUniformLocation(m_program, name); }

    /// The header of the GLSL dialect the current context speaks.
    static std::string Header();

private:
    GLuint m_program = 0;
};

}  // namespace ck::viewer
