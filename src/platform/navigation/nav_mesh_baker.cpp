/*
 * Collects the world's geometry once, on creation, has the cache fill the world's NavMesh service
 * from it, and keeps the result for callers whether or not it succeeded.
 */
#include "platform/navigation/nav_mesh_baker.hpp"

#include <cstdio>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/navigation/nav_mesh_geometry.hpp"

namespace engine {

void NavMeshBaker::onCreate() {
    const NavMeshSource source = NavMeshGeometry::collect(world());
    result_ = NavMeshCache::bake(world().service<NavMesh>(), source, settings, readFolders, writeFolder);
    if (!result_.report.ok) return;  // the bake has logged why
    char figures[96];
    std::snprintf(figures, sizeof figures, "%d tiles, %d polygons, %.0f ms", result_.report.tiles,
                  result_.report.polygons, result_.report.milliseconds);
    const bool loaded = result_.origin == NavMeshCache::Origin::Loaded;
    // After a bake, file may name the cache file just written, so it is logged only for a loaded
    // mesh.
    Log::info(std::string(loaded ? "Navigation mesh loaded from " : "Navigation mesh baked") +
              (loaded ? result_.file : std::string()) + " (" + figures + ")");
}

}  // namespace engine
