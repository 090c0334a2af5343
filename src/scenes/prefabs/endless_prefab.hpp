#pragma once
// The endless missions' area of the gameplay scene: the controller with its start spots, each
// mission's car to catch and places to reach, and its HUD (the briefing dialog, the three-line
// checklist, the running-mission notice and the mission-complete banner). The HUD's light button
// is the siren.
#include "content/level_table.hpp"
#include "missions/level_data.hpp"

namespace engine {
class Scene;
}

namespace patrol {
class LevelManager;
}

namespace patrol::prefab {

/// Builds an endless area under `parent`, inactive until the level controller starts it.
Level_Data endlessArea(engine::Scene& s, engine::GameObject& parent, LevelManager& lm, int mode, int number,
                       const LevelDescription& level);

}  // namespace patrol::prefab
