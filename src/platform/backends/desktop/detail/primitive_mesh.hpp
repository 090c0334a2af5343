#pragma once
// Triangle lists for the engine's built-in shapes, at the sizes a level designer expects of
// them: a unit cube, a sphere of diameter 1, a capsule and a cylinder 2 tall and 1 across along
// Y, a 10 x 10 plane facing +Y and a 1 x 1 quad facing -Z, all centred on the origin.
#include <vector>

#include "platform/render/mesh_renderer.hpp"

namespace engine::desktop {

/// One corner of a triangle: position and unit normal.
struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
};

/// Three vertices per triangle, no index buffer; each triangle's corners a, b, c give
/// cross(b - a, c - a) along its normal.
std::vector<MeshVertex> buildPrimitive(PrimitiveType shape);

}  // namespace engine::desktop
