#pragma once
// What a navigation mesh is built from: world-space triangles, each carrying a navigation area,
// and the size of the agent that will walk on the result. Scenes fill a source from their static
// geometry (see NavMeshGeometry) or by hand; NavMesh::bake turns it into a mesh.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/quaternion.hpp"
#include "platform/math/vector3.hpp"

namespace engine {

/// Navigation areas. An area mask is a bit set of area numbers: bit (1 << area).
namespace NavAreas {
inline constexpr int kWalkable = 0;     ///< ground, pavements, roads
inline constexpr int kNotWalkable = 1;  ///< solid obstacles: block agents, never walked on
inline constexpr int kJump = 2;         ///< reserved for jumps between ledges
inline constexpr int kWater = 3;        ///< rivers and the sea, for boats
inline constexpr int kCount = 16;       ///< areas 0..15 exist
inline constexpr int kAllAreas = -1;    ///< mask with every area

/// Mask with the one bit of `area`.
constexpr int maskOf(int area) {
    return area >= 0 && area < kCount ? (1 << area) : 0;
}
/// The area number of a name ("Walkable", "Not Walkable", "Jump", "Water"), or -1.
int fromName(std::string_view name);
/// The name of an area number ("Area 7" for the unnamed ones).
std::string nameOf(int area);
}  // namespace NavAreas

/// Sizes of the agent the mesh is built for, and the resolution of the build.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;     ///< highest step an agent walks up
    float agentSlope = 45.0f;    ///< steepest walkable slope, degrees
    float cellSize = 0.25f;      ///< horizontal voxel size; larger builds faster, hugs walls less
    float cellHeight = 0.2f;     ///< vertical voxel size
    float tileSize = 48.0f;      ///< world size of one square tile; big worlds are built tile by tile
    float minRegionArea = 4.0f;  ///< square metres; smaller isolated patches are dropped
    float mergeRegionArea = 20.0f;
    float maxEdgeLength = 12.0f;
    float maxSimplificationError = 1.3f;  ///< in cells
};

/// Triangles with their areas, in world space.
class NavMeshSource {
public:
    /// Adds a triangle mesh; `indices` holds three vertex indices per triangle, wound so that
    /// cross(b - a, c - a) points out of the surface (up for a floor; clockwise seen from
    /// above in our axes). Floors wound the other way face down and are not walked on.
    void addMesh(const std::vector<Vector3>& vertices, const std::vector<int>& indices, int area);
    /// Adds a box of full `size` centred on `center`, turned by `rotation`.
    void addBox(const Vector3& center, const Vector3& size, int area,
                const Quaternion& rotation = Quaternion::identity());
    /// Adds a flat horizontal rectangle (a floor or a water surface) of `sizeX` by `sizeZ`.
    void addQuad(const Vector3& center, float sizeX, float sizeZ, int area);

    /// The eight corners of an axis-aligned box and the triangles over them, in the winding
    /// addMesh expects; for callers that place the corners themselves.
    static std::vector<Vector3> boxCorners(const Vector3& center, const Vector3& size);
    static const std::vector<int>& boxIndices();

    const std::vector<float>& vertices() const { return vertices_; }  ///< x, y, z per vertex
    const std::vector<int>& triangles() const { return triangles_; }  ///< three indices each
    const std::vector<int>& areas() const { return areas_; }          ///< one per triangle
    int triangleCount() const { return static_cast<int>(areas_.size()); }
    bool empty() const { return areas_.empty(); }
    /// The first problem found by the add calls ("mesh 2: index 9 out of range"), or empty.
    const std::string& error() const { return error_; }

private:
    void fail(std::string message);
    std::vector<float> vertices_;
    std::vector<int> triangles_;
    std::vector<int> areas_;
    std::string error_;
    int meshCount_ = 0;
};

}  // namespace engine
