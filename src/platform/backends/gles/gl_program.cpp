/*
 * Turns a pair of GLSL sources into one linked GL program. buildProgram compiles the vertex
 * source, then the fragment source, each passed through dialectSource for the version line the
 * current context accepts, and links the two. A stage that fails puts a message with the driver's
 * log into error and returns 0, and the GL objects made up to then are deleted. A context must be
 * current before buildProgram is called.
 */
#include "platform/backends/gles/gl_program.hpp"

#include <vector>

namespace engine::gles {

namespace {

constexpr std::string_view kEsVersion = "#version 300 es";
constexpr std::string_view kDesktopVersion = "#version 330 core";

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // With no log the buffer still holds one zero byte, so data() is a terminated, empty string.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

GLuint compile(GLenum type, std::string_view name, std::string_view source, std::string& error) {
    const std::string text = dialectSource(source, contextIsDesktopGl());
    const char* chars = text.c_str();
    const GLuint s = glCreateShader(type);
    // The null length array makes GL read up to a terminator, which a string_view need not have
    // but text does.
    glShaderSource(s, 1, &chars, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        error = "the " + std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader of " +
                std::string(name) + " did not compile: " + shaderLog(s);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

std::string dialectSource(std::string_view source, bool desktop) {
    // The prefix must start at the first character: a source that opens with a blank line comes
    // back unchanged.
    if (!desktop || source.substr(0, kEsVersion.size()) != kEsVersion) return std::string(source);
    std::string out(kDesktopVersion);
    out += source.substr(kEsVersion.size());
    return out;
}

GLuint buildProgram(std::string_view name, std::string_view vertex, std::string_view fragment,
                    std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, name, vertex, error);
    if (vs == 0) return 0;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, name, fragment, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only marked here and goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        error = "the program " + std::string(name) + " did not link: " + programLog(p);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace engine::gles
