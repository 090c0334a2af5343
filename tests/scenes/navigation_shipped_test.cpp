// Every level loads its navigation mesh from the meshes shipped with the content, so no player
// waits for a bake. A change of the city or of a level's geometry fails here until
// patrolcity-navbake has shipped the new mesh.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/log.hpp"
#include "scenes/level_navigation.hpp"
#include "scenes/prefabs/navigation_prefab.hpp"
#include "support/scratch_dir.hpp"

namespace {

TEST(ShippedNavigation, EveryLevelLoadsItsMeshFromTheContent) {
    engine::Log::setConsole(false);
    testing_support::ScratchDir data;
    const std::string content = PC_SOURCE_DIR "/content";
    const std::filesystem::path shipped =
        std::filesystem::path(content) / patrol::prefab::kShippedNavigationFolder;
    std::string error;
    const auto levels = patrol::navigationOfEveryLevel(content, data.path(), error);
    ASSERT_EQ(error, "");
    ASSERT_FALSE(levels.empty());
    for (const auto& entry : levels) {
        SCOPED_TRACE("mode " + std::to_string(entry.mode) + " level " + std::to_string(entry.level));
        ASSERT_TRUE(entry.result.report.ok) << entry.result.report.error;
        EXPECT_EQ(entry.result.origin, engine::NavMeshCache::Origin::Loaded)
            << "the content ships no mesh for this level's geometry: run "
               "build/tools/navbake/patrolcity-navbake";
        EXPECT_EQ(std::filesystem::path(entry.result.file).parent_path(), shipped);
    }
}

}  // namespace
