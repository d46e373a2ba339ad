/*
 * Builds a GL program from two GLSL bodies and owns it until destruction. The constructor passes
 * each body through Compile, which puts the dialect line from Header in front, and then links the
 * results. A failure at either step is logged and leaves m_program at 0, the value IsValid tests.
 * The GL context must be current throughout, because Header asks it which dialect to use.
 */
#include "ShaderProgram.h"

#include "casualkit/platform/Log.h"

#include <cstring>
#include <vector>

namespace ck::viewer {
namespace {

GLuint Compile(std::string_view name, GLenum stage, std::string_view body) {
    const std::string source = ShaderProgram::Header() + std::string(body);
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one byte, so that a log length of 0 still leaves a terminated, empty string to
        // print.
        std::vector<char> message(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetShaderInfoLog(shader, length, nullptr, message.data());
        Log::Error("viewer: the {0} shader '{1}' does not compile: {2}",
                   stage == GL_VERTEX_SHADER ? "vertex" : "fragment", std::string(name), message.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::string ShaderProgram::Header() {
    // A GL ES context names itself "OpenGL ES ..." in its version string.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Without a version string the desktop header is used.
    if (version != nullptr && std::strncmp(version, "OpenGL ES", 9) == 0) {
        // GLSL ES fragment shaders have no default precision for float, so a body declaring floats
        // would not compile without this line.
        return "#version 300 es\nprecision highp float;\n";
    }
    return "#version 330 core\n";
}

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexBody,
                             std::string_view fragmentBody) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexBody);
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentBody);
    // Both stages are compiled before this test, so one run logs the errors of both.
    // glDeleteShader ignores 0, so the failed one needs no check.
    if (vertex == 0 || fragment == 0) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vertex);
    glAttachShader(m_program, fragment);
    glLinkProgram(m_program);
    // An attached shader is only marked here; GL frees it together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char message[1024] = {};
        glGetProgramInfoLog(m_program, sizeof message, nullptr, message);
        Log::Error("viewer: the shader '{0}' does not link: {1}", std::string(name), message);
        glDeleteProgram(m_program);
        // Back to 0, so that IsValid reports the failure and the destructor does not delete the
        // program again.
        m_program = 0;
    }
}

ShaderProgram::~ShaderProgram() {
    if (m_program != 0) {
        glDeleteProgram(m_program);
    }
}

}  // namespace ck::viewer
