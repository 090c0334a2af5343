/*
 * Looks up the session record as a service of the current World.
 */
#include "session/game_manager.hpp"

#include "platform/core/world.hpp"

namespace patrol {

GameManager& GameManager::Instance() {
    return engine::World::current().service<GameManager>();
}

}  // namespace patrol
