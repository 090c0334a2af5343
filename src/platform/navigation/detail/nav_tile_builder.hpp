#pragma once
// Builds the Detour tiles of a navigation mesh from a source, one square tile at a time, so a
// city-sized mesh never needs one giant voxel field. Used by NavMesh only.
#include <string>
#include <vector>

#include "platform/navigation/nav_mesh_source.hpp"

namespace engine {

/// One finished tile: Detour data allocated with Detour's allocator, handed over to the mesh.
struct NavTileData {
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
};

class NavTileBuilder {
public:
    NavTileBuilder(const NavMeshSource& source, const NavMeshBuildSettings& settings);

    /// Empty when the settings are usable; otherwise what is wrong with them.
    std::string checkSettings() const;
    int tilesX() const { return tilesX_; }
    int tilesZ() const { return tilesZ_; }
    float tileWorldSize() const { return tileWorld_; }
    const float* origin() const { return bmin_; }

    /// Builds tile (tx, tz); an empty result (null data) when nothing walkable lies in it.
    /// Returns false with `error` set when Recast or Detour fails.
    bool build(int tx, int tz, NavTileData& out, std::string& error);

private:
    const NavMeshSource& source_;
    NavMeshBuildSettings settings_;
    float bmin_[3] = {0, 0, 0};
    float bmax_[3] = {0, 0, 0};
    int tileCells_ = 0;
    float tileWorld_ = 0.0f;
    int tilesX_ = 0;
    int tilesZ_ = 0;
    std::vector<unsigned char> triangleAreas_;  // Recast area per source triangle
    std::vector<float> triangleBounds_;         // min x, min z, max x, max z per triangle
};

}  // namespace engine
