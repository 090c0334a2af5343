/*
 * Builds each level in turn and records what its navigation baker came up with. A probe world
 * first yields the number of levels per mode. Then each mode and level pair gets a fresh world, is
 * selected through the shared GameManager, and has its scenes loaded. The baker's result and cache
 * key go into one entry per level.
 */
#include "scenes/level_navigation.hpp"

#include <array>

#include "platform/app/application.hpp"
#include "platform/core/world.hpp"
#include "platform/navigation/nav_mesh_baker.hpp"
#include "platform/navigation/nav_mesh_geometry.hpp"
#include "platform/storage/data_directory.hpp"
#include "scenes/game_scenes.hpp"
#include "session/game_manager.hpp"

namespace patrol {

namespace {
constexpr int kFirstScene = 0;
constexpr int kGameplayScene = 2;
}  // namespace

std::vector<LevelNavigation> navigationOfEveryLevel(
    const std::string& contentDir, const std::string& dataDir, std::string& error,
    const std::function<void(const LevelNavigation&)>& progress) {
    std::vector<LevelNavigation> out;
    std::array<int, 6> levelCounts{};
    {
        engine::World probe;
        error = registerGameScenes(probe, contentDir, &levelCounts);
        if (!error.empty()) return out;
    }
    // Modes and levels count from 1 but the array from 0, so mode 1 reads levelCounts[0]; a mode
    // with no levels is passed over.
    for (int mode = 1; mode <= static_cast<int>(levelCounts.size()); ++mode) {
        for (int level = 1; level <= levelCounts[static_cast<size_t>(mode - 1)]; ++level) {
            engine::World world;
            world.service<engine::DataDirectory>().setPath(dataDir);
            auto& app = world.service<engine::Application>();
            app.setContentDirectory(contentDir);
            // A failure here drops the entries gathered so far, even those already reported
            // through progress.
            if (error = app.loadSettings(); !error.empty()) return {};
            if (error = registerGameScenes(world, contentDir); !error.empty()) return {};
            // Only these values tell one pass from the next, so they must be set before the scenes
            // load.
            GameManager& gm = GameManager::Instance();
            gm.currentMode = mode;
            gm.CurrentLevel = level;
            gm.SessionStatus = 1;
            world.loadSceneNow(kFirstScene);
            world.loadSceneNow(kGameplayScene);
            LevelNavigation entry{mode, level, {}, 0};
            if (auto* baker = world.findObjectOfType<engine::NavMeshBaker>()) {
                entry.result = baker->result();
                entry.key =
                    engine::NavMeshCache::keyOf(engine::NavMeshGeometry::collect(world), baker->settings);
            } else {
                // A missing baker does not stop the run: the error stays in this entry, whose key
                // remains 0.
                entry.result.report.error = "the gameplay scene has no navigation baker";
            }
            if (progress) progress(entry);
            out.push_back(std::move(entry));
        }
    }
    return out;
}

}  // namespace patrol
