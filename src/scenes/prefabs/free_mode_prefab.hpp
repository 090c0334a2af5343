#pragma once
// Free mode's area of the gameplay scene: the free-roam content (spawn, mission zones with their
// minimap icons, the missions themselves and the phone that offers them) and the incoming-call
// screen with its accept and decline buttons.
#include "content/level_table.hpp"
#include "missions/level_data.hpp"

namespace engine {
class Scene;
}

namespace patrol {
class LevelManager;
}

namespace patrol::prefab {

/// Builds a free-roam level under `parent`, inactive until the level controller starts it.
Level_Data freeRoam(engine::Scene& s, engine::GameObject& parent, int mode, int number,
                    const LevelDescription& level);

}  // namespace patrol::prefab
