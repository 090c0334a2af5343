#pragma once
// Where each level of the game gets its navigation mesh: every level's gameplay scene is built in
// a world of its own and its mesh is looked up (or baked) as a player's load would. The
// navigation tool ships the meshes this finds missing; a test checks that none is.
#include <functional>
#include <string>
#include <vector>

#include "platform/navigation/nav_mesh_cache.hpp"

namespace patrol {

struct LevelNavigation {
    int mode = 0;
    int level = 0;
    engine::NavMeshCache::Result result;
    std::uint64_t key = 0;
};

/// Builds the gameplay scene of every level of `contentDir` with `dataDir` as the data
/// directory, calling `progress` after each. Empty with `error` set when the content is bad.
std::vector<LevelNavigation> navigationOfEveryLevel(
    const std::string& contentDir, const std::string& dataDir, std::string& error,
    const std::function<void(const LevelNavigation&)>& progress = {});

}  // namespace patrol
