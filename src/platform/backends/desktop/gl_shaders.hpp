#pragma once
// The renderer's GLSL programs, in GLSL ES 3.00 with their precision qualifiers: WebGL 2 and
// phones take them as they are, and a desktop OpenGL context after gles::buildProgram swaps
// the version line. Every stage asks for full precision (highp), floats and samplers alike:
// world coordinates reach a kilometre under centimetre-wide markings, the interface's atlas is
// 2048 texels across, and the software renderer then draws exactly what it drew as desktop
// GLSL (at medium precision the interface's edges come out a shade off). The lit surfaces
// share one vertex shader and one lighting function; each surface is a variant chosen by a
// define.
#include <string>

namespace engine::desktop::shaders {

/// What a surface program does for each pixel, or-ed together (none: lit per corner, plain).
constexpr int kShadows = 1;      // the sun's shadow map
constexpr int kDetail = 2;       // smoothed markings, joints, frames, glints
constexpr int kSoftShadows = 4;  // two filtered reads of the shadow map instead of one
constexpr int kFeatureSets = 8;

/// The lit or unlit world surfaces: positions, normals, colours and one model matrix and tint
/// per instance. `define` names the surface (SURFACE_STANDARD, ...), `features` what it adds.
std::string surfaceVertex(const char* define, int features);
std::string surface(const char* define, int features);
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

/// The world's picture, drawn below the screen's size, stretched over the whole screen.
extern const char* const kUpscaleVertex;
extern const char* const kUpscaleFragment;

}  // namespace engine::desktop::shaders
