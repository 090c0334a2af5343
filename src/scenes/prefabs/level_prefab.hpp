#pragma once
// A level's content built from its table entry: the root that holds the mission script, the
// spawn point, the mission steps with their objectives, and the cars of chases, races and
// escorts.
#include <string>

#include "content/level_table.hpp"
#include "missions/level_data.hpp"

namespace engine {
class Scene;
class GameObject;
}  // namespace engine

namespace patrol::prefab {

/// A helicopter checkpoint higher than this over the ground (metres) is a ring in the air.
inline constexpr float kAirCheckpointHeight = 1.0f;

/// Builds level `number` of `mode` under `parent`, inactive; returns its level-controller entry.
Level_Data level(engine::Scene& s, engine::GameObject& parent, int mode, int number,
                 const LevelDescription& level);

/// The root of area `number` of `mode` (free roaming or the endless missions) under `parent`,
/// inactive, with its spawn point; its level-controller entry has one objective, as the area's
/// own missions decide when it ends.
Level_Data areaRoot(engine::Scene& s, engine::GameObject& parent, int mode, int number,
                    const LevelDescription& level);

}  // namespace patrol::prefab
