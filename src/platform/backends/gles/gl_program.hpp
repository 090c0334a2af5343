#pragma once
// Compiles and links the renderer's GLSL programs. Their sources are GLSL ES 3.00, as WebGL 2
// and phones take them; on a desktop OpenGL context the version line alone is swapped for GLSL
// 3.30's, which reads the rest (precision qualifiers included) the same way.
#include <string>
#include <string_view>

#include "platform/backends/gles/gl_api.hpp"

namespace engine::gles {

/// `source` for the current context: unchanged on OpenGL ES, with its "#version 300 es" line
/// replaced by "#version 330 core" on desktop OpenGL.
std::string dialectSource(std::string_view source, bool desktop);

/// The linked program of two GLSL ES 3.00 sources, or 0 with `error` saying which stage failed
/// and the driver's log. `name` names the program in that message.
GLuint buildProgram(std::string_view name, std::string_view vertex, std::string_view fragment,
                    std::string& error);

}  // namespace engine::gles
