#include "scenes/water_prefab.hpp"

#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "scenes/layers.hpp"
#include "scenes/world_prefabs.hpp"
#include "session/game_mode.hpp"
#include "session/mode_filter.hpp"
#include "vehicles/water_restart.hpp"

namespace patrol::prefab {

engine::GameObject& deadlyWater(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                                engine::Vector3 centre, float width, float length, float surface) {
    auto& water = s.createObject(name, &parent);
    // Rays pass through, so ground probes and shots meet the surface under it.
    water.setLayer(layers::kIgnoreRaycast);
    water.transform().setPosition({centre.x, surface + kDeadlyWaterDepth / 2.0f, centre.z});
    auto& volume = water.addComponent<engine::BoxCollider>();
    volume.setTrigger(true);
    volume.setSize({width, kDeadlyWaterDepth, length});
    water.addComponent<WaterRestart>();
    return water;
}

engine::GameObject& harbourWater(engine::Scene& s, engine::GameObject& cityRoot) {
    using L = CityLayout;
    const float width = L::kWaterEndX - L::kWaterStartX;
    const float length = 2.0f * (2.0f * L::kHalfExtent + 40.0f);
    auto& water = deadlyWater(s, "HarbourWater", cityRoot, {L::kWaterStartX + width / 2.0f, 0, 0}, width, length);
    // In boat mode the officer starts on the water and steps out onto the boat's deck.
    water.addComponent<ModeFilter>().modes = {kBikeMode, kFreeMode, kJeepMode, kHeliMode};
    return water;
}

}  // namespace patrol::prefab
