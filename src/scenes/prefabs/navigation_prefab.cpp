/*
 * Puts a mesh baker on an object of its own and tells it where to find finished navigation meshes
 * and where to save new ones.
 */
#include "scenes/prefabs/navigation_prefab.hpp"

#include "platform/app/application.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/world.hpp"
#include "platform/navigation/nav_mesh_baker.hpp"
#include "platform/storage/data_directory.hpp"

namespace patrol::prefab {

void navigation(engine::Scene& s) {
    engine::World& world = s.world();
    auto& baker = s.createObject("Navigation").addComponent<engine::NavMeshBaker>();
    const std::string cache = world.service<engine::DataDirectory>().file("Cache");
    // The cache is read as well as written, so a mesh saved in one run can be found in the next.
    baker.readFolders = {
        world.service<engine::Application>().contentDirectory() + "/" + kShippedNavigationFolder, cache};
    baker.writeFolder = cache;
}

}  // namespace patrol::prefab
