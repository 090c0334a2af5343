#pragma once
// The navigation mesh of the running scene: a world service built ("baked") from a
// NavMeshSource and asked for paths, nearest points and straight-line walks. Recast builds the
// polygons tile by tile and Detour answers the queries; both stay behind this class.
//
// A path is Complete only when it ends where it was asked to (within the agent's reach of the
// destination). When the destination lies in a part of the mesh that cannot be reached with
// the given area mask, the path leads to the nearest reachable point and says Partial; when
// the start or the destination is nowhere near the mesh, the path is Invalid and empty.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vector3.hpp"
#include "platform/navigation/nav_mesh_source.hpp"

namespace engine {

class World;

enum class NavMeshPathStatus { Complete, Partial, Invalid };

/// A planned path: its corners from start to end.
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    std::vector<Vector3> corners;

    /// Sum of the lengths of the segments between corners.
    float length() const;
    void clear() {
        status = NavMeshPathStatus::Invalid;
        corners.clear();
    }
};

/// A point on the mesh.
struct NavMeshHit {
    Vector3 position;
    float distance = 0.0f;  ///< from the query point
    int area = -1;          ///< area of the polygon under the point
    Vector3 normal;         ///< for ray casts: the wall that was hit
    bool hit = false;       ///< for ray casts: true when a wall stopped the ray
};

/// A polygon of the mesh and a point on it; what an agent keeps between frames.
struct NavMeshLocation {
    Vector3 position;
    std::uint64_t polygon = 0;  ///< 0: not on the mesh
    bool valid() const { return polygon != 0; }
};

/// Figures of the last bake.
struct NavMeshBuildReport {
    bool ok = false;
    std::string error;  ///< what was wrong, when not ok
    int tiles = 0;
    int polygons = 0;
    double milliseconds = 0.0;
};

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;
    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;

    /// Replaces the mesh with one built from `source`. On failure the mesh is empty and the
    /// report says why; the error is also logged.
    NavMeshBuildReport bake(const NavMeshSource& source, const NavMeshBuildSettings& settings = {});
    /// Bakes from every active NavMeshGeometry of the world's loaded scenes.
    NavMeshBuildReport bake(World& world, const NavMeshBuildSettings& settings = {});
    void clear();
    bool isBuilt() const;

    // --- Keeping a baked mesh ----------------------------------------------------------------
    /// The baked tiles as bytes (Detour's own tile layout, in this machine's byte order), so a
    /// mesh baked once can be loaded again without baking; empty when nothing is built.
    std::string exportTiles() const;
    /// Replaces the mesh with tiles written by exportTiles() for a mesh baked with `settings`.
    /// Bytes that do not hold such tiles leave the mesh empty and say why (nothing is logged:
    /// the caller decides whether that is worth a warning).
    NavMeshBuildReport importTiles(std::string_view bytes, const NavMeshBuildSettings& settings);
    /// Rises with every bake and clear, so holders of locations know to look again.
    int version() const { return version_; }
    const NavMeshBuildSettings& settings() const { return settings_; }

    // --- Queries ---------------------------------------------------------------------------
    /// Plans a path over the polygons whose areas are in `areaMask`.
    NavMeshPath calculatePath(const Vector3& from, const Vector3& to,
                              int areaMask = NavAreas::kAllAreas) const;
    /// The nearest point of the mesh within `maxDistance` of `point`.
    std::optional<NavMeshHit> samplePosition(const Vector3& point, float maxDistance,
                                             int areaMask = NavAreas::kAllAreas) const;
    /// Walks a straight line over the mesh from `from` towards `to`; `hit` tells whether a
    /// boundary (or an area outside the mask) stopped it, and `position` where it stopped.
    /// Empty when `from` is not on the mesh, and on a broken mesh (one whose polygons lead a
    /// straight line round in a loop), which is logged as an error once.
    std::optional<NavMeshHit> raycast(const Vector3& from, const Vector3& to,
                                      int areaMask = NavAreas::kAllAreas) const;

    // --- For agents ------------------------------------------------------------------------
    /// The mesh location nearest to `point`, searched within the agent-sized box around it.
    NavMeshLocation locate(const Vector3& point, int areaMask = NavAreas::kAllAreas) const;
    /// Slides from `from` towards `to` along the mesh surface, stopping at its boundary; the
    /// result sits on the mesh surface (its height follows the ground).
    NavMeshLocation moveAlongSurface(const NavMeshLocation& from, const Vector3& to,
                                     int areaMask = NavAreas::kAllAreas) const;
    /// Search box half-size used to snap query points to the mesh.
    Vector3 queryExtents() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    NavMeshBuildSettings settings_;
    int version_ = 0;
};

}  // namespace engine
