#pragma once
// Gives the scene its navigation mesh when the scene has been assembled: the baker is added last,
// so its creation comes after every other object of the scene has been created and has switched
// its parts on or off, and the mesh covers the geometry the scene starts with. The mesh is
// loaded from the cache when the geometry is one it has seen (see NavMeshCache), baked otherwise.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/navigation/nav_mesh_cache.hpp"

namespace engine {

class NavMeshBaker final : public Behaviour {
public:
    /// Folders searched for a cached mesh, in order.
    std::vector<std::string> readFolders;
    /// Where a fresh bake is filed; empty: not filed.
    std::string writeFolder;
    NavMeshBuildSettings settings;

    /// What the creation did.
    const NavMeshCache::Result& result() const { return result_; }

    void onCreate() override;

private:
    NavMeshCache::Result result_;
};

}  // namespace engine
