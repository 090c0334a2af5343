#pragma once
// The renderer's GLSL programs. They are written for OpenGL 3.3 core but use nothing OpenGL ES
// 3.0 lacks (no geometry shaders, no texture buffers, no base instance), so the same sources
// serve phones with the version line swapped. The lit surfaces share one vertex shader and one
// lighting function; each surface is a variant chosen by a define.
#include <string>

namespace engine::desktop::shaders {

/// The lit or unlit world surfaces: positions, normals, colours and one model matrix and tint
/// per instance.
std::string surface(const char* define);
/// Depth only, from the sun, for the shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// The sky's gradient behind everything.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
/// Soft round particles and route lines: position, texture point and colour per vertex.
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;
/// The interface: screen pixels, one atlas of letters, sprites and solid colour.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

/// The vertex shader of the surfaces.
extern const char* const kSurfaceVertex;

}  // namespace engine::desktop::shaders
