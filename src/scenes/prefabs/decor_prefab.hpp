#pragma once
// Small moving parts of the city that tell it is alive: wind turbines on a few roofs.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace patrol::prefab {

/// Wind turbines on a few of the city's roofs, under "Rooftops" in `city` (whose blocks are
/// "Block0", "Block1", ...; a block that is not there gets none).
engine::GameObject& rooftopTurbines(engine::Scene& s, engine::GameObject& city);

}  // namespace patrol::prefab
