#pragma once
// The renderer's OpenGL header in the web build: WebGL 2 is OpenGL ES 3.0, whose functions
// Emscripten links directly (no loader).
#include <GLES3/gl3.h>

// Shader sources still written for desktop GLSL 3.30 are moved to GLSL ES 3.00 on their way in
// (see gl_es_shaders.cpp); sources already in ES 3.00 pass unchanged.
extern "C" void pcWebShaderSource(GLuint shader, GLsizei count, const GLchar* const* strings,
                                  const GLint* lengths);
#define glShaderSource pcWebShaderSource

// The renderer checks for OpenGL 3.3 by libepoxy's numbering; a WebGL 2 context has every
// feature it uses of 3.3 (ES 3.0: vertex arrays, instancing, depth textures, framebuffers).
inline int epoxy_gl_version() {
    return 33;
}
inline bool epoxy_is_desktop_gl() {
    return false;
}
