#pragma once
// The garage scene ("GarageSelection"): the vehicle garage with its paint panels, then the
// character screen and the gun screen, which starts the level.
namespace engine {
class Scene;
}

namespace patrol {

struct ShopTable;

/// Builds the garage scene from the shop table.
void buildGarageScene(engine::Scene& scene, const ShopTable& shop);

}  // namespace patrol
