#pragma once
// A level's intro cut-scene: a timeline that cuts between two shots. The first flies a camera
// along its way-points to the street ahead of the spawn, where, on the roads, a gang car runs
// down a man crossing; the second holds an orbit round the player's vehicle at the spawn until
// the mission script switches the cut-scene off. A dispatcher's radio line plays over it. The
// timeline runs at the level's cut-scene speed.
#include "content/level_table.hpp"

namespace engine {
class Scene;
class GameObject;
}  // namespace engine

namespace patrol::prefab {

/// Timeline seconds of the flight before the cut to the orbit shot.
inline constexpr double kFlightShotEnd = 3.6;

/// The cut-scene of `level` under `root`, inactive; `spawn` is the level's spawn point. In
/// `onWater` levels (boat mode) nobody crosses a street: the flight goes out over the harbour.
engine::GameObject& introCutScene(engine::Scene& s, engine::GameObject& root, engine::GameObject& spawn,
                                  const LevelDescription& level, bool onWater);

}  // namespace patrol::prefab
