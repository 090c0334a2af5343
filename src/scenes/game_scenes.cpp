#include "scenes/game_scenes.hpp"

#include "platform/core/world.hpp"

namespace patrol {

void registerGameScenes(engine::World& world) {
    world.registerScene(0, "FirstScene", [](engine::Scene&) {});
}

}  // namespace patrol
