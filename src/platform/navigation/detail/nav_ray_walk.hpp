#pragma once
// A straight walk over a Detour mesh, polygon by polygon, from a start polygon towards a point:
// what NavMesh::raycast answers with. It steps as Detour's own raycast steps, but that one walks
// for as long as each polygon hands it a next one, so a mesh whose doors lead back the way the
// walk came (a tile from a crafted cache file) keeps it walking forever. This walk counts its
// steps: a straight line crosses a sound mesh's polygons at most once each, so more steps than
// the mesh has polygons means a broken mesh, and the walk stops there and says so. Used by
// NavMesh only.
#include <cstdint>

class dtNavMesh;
class dtQueryFilter;

namespace engine {

struct NavRayWalk {
    /// How the walk ended.
    enum class End {
        Reached,  ///< `to` lies on the last polygon
        Wall,     ///< no passable neighbour past the edge the line leaves by; `normal` is its
        Lost,     ///< the line misses the polygon it stepped onto (it ends where it stood)
        Broken,   ///< more steps than the mesh has polygons: the walk went round in a loop
    };
    End end = End::Lost;
    float t = 0.0f;  ///< how far along from-to it got (0 to 1); 1 when Reached
    float normal[3] = {0.0f, 0.0f, 0.0f};
    std::uint64_t last = 0;  ///< the last polygon the line crossed; 0 when it crossed none
    int steps = 0;           ///< polygons crossed
};

/// Walks the line from `from` (on polygon `start`) to `to` over the polygons `filter` lets
/// through, giving up as Broken after `mostSteps` polygons. The mesh and the start polygon are
/// the caller's to check; `from` and `to` must be finite.
NavRayWalk walkRay(const dtNavMesh& mesh, const dtQueryFilter& filter, std::uint64_t start, const float* from,
                   const float* to, int mostSteps);

}  // namespace engine
