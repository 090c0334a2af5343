#pragma once
namespace engine {
class Scene;
}

namespace patrol::prefab {

/// The folder of the game's content that ships the navigation meshes of its scenes.
inline constexpr const char* kShippedNavigationFolder = "navmesh";

/// Adds the object that gives the scene its navigation mesh; call it after everything else of
/// the scene is created. The mesh comes from the meshes shipped with the content, then from the
/// data directory's cache; a geometry neither has seen is baked and filed in the cache.
void navigation(engine::Scene& s);

}  // namespace patrol::prefab
