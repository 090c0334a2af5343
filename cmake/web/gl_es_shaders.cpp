// Shader sources for WebGL 2: a source that starts "#version 330 core" is given the ES 3.00
// header and default precisions in its place; any other source is passed on as it is.
#include <GLES3/gl3.h>

#include <string>
#include <string_view>
#include <vector>

namespace {
constexpr std::string_view kDesktopVersion = "#version 330 core";
constexpr std::string_view kEsHeader =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";
}  // namespace

extern "C" void pcWebShaderSource(GLuint shader, GLsizei count, const GLchar* const* strings,
                                  const GLint* lengths) {
    std::string source;
    for (GLsizei i = 0; i < count; ++i) {
        if (lengths != nullptr && lengths[i] >= 0) {
            source.append(strings[i], static_cast<std::size_t>(lengths[i]));
        } else {
            source.append(strings[i]);
        }
    }
    if (source.starts_with(kDesktopVersion)) source.replace(0, kDesktopVersion.size(), kEsHeader);
    const GLchar* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
}
