#include "scenes/game_scenes.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace patrol {

std::string registerGameScenes(engine::World& world, const std::string& /*contentDir*/) {
    world.registerScene(0, "FirstScene", [](engine::Scene&) {});
    world.registerScene(1, "Menu & selections", [](engine::Scene&) { engine::Log::info("Menu scene loaded"); });
    return {};
}

}  // namespace patrol
