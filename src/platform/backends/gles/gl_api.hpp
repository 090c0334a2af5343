#pragma once
// The OpenGL ES 3.0 API the renderer draws with, from where each platform has it: libepoxy on
// the desktop (an ES 3.0 context, else a 3.3 core one), the browser's WebGL 2 through
// Emscripten. The renderer uses only what ES 3.0 offers, so the same calls serve both.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::gles {

/// Whether the current context is desktop OpenGL (whose shaders take another version line)
/// rather than OpenGL ES or WebGL.
inline bool contextIsDesktopGl() {
#if defined(__EMSCRIPTEN__)
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

/// The context's version as major * 10 + minor (30 for ES 3.0, 33 for OpenGL 3.3).
inline int contextVersion() {
#if defined(__EMSCRIPTEN__)
    return 30;
#else
    return epoxy_gl_version();
#endif
}

}  // namespace engine::gles
