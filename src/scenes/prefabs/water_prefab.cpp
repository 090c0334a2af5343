#include "scenes/prefabs/water_prefab.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/boat/boat_buoyancy.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "scenes/look/flat_paint.hpp"
#include "scenes/prefabs/layers.hpp"
#include "scenes/prefabs/world_prefabs.hpp"
#include "session/game_mode.hpp"
#include "session/mode_filter.hpp"
#include "vehicles/water_interface.hpp"
#include "vehicles/water_restart.hpp"

namespace patrol::prefab {

namespace {
constexpr int kBuoys = 5;
constexpr float kBuoyMass = 40.0f;

// The channel buoys off the quay float on the harbour: they pass through its solid surface and
// the boat-physics package holds them up, bobbing and pushed about by the boats.
void channelBuoys(engine::Scene& s, engine::GameObject& cityRoot, engine::Vector3 surfaceAt) {
    using L = CityLayout;
    auto& surface = s.createObject("HarbourSurface", &cityRoot);
    surface.transform().setPosition(surfaceAt);
    auto& level = surface.addComponent<WaterInterface>();
    auto& physics = s.world().service<engine::PhysicsWorld>();
    physics.ignoreLayerCollision(layers::kFloating, layers::kWater);
    // They also lie deep in the deadly water's volume, which is only there for the player: telling
    // a body from a volume it sits deep inside costs more than the rest of a street's physics.
    physics.ignoreLayerCollision(layers::kFloating, layers::kIgnoreRaycast);
    const auto paint = paintOf("Buoy", {0.9f, 0.25f, 0.1f, 1.0f});
    for (int i = 0; i < kBuoys; ++i) {
        auto& buoy = s.createObject("Buoy" + std::to_string(i + 1), &cityRoot);
        buoy.setLayer(layers::kFloating);
        buoy.transform().setPosition({L::kWaterStartX + 20.0f, 0, -160.0f + 80.0f * static_cast<float>(i)});
        buoy.transform().setLocalScale({1.2f, 1.6f, 1.2f});
        auto& shape = buoy.addComponent<engine::CapsuleCollider>();
        shape.setRadius(0.5f);
        shape.setHeight(1.0f);
        buoy.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cylinder, paint);
        buoy.addComponent<engine::Rigidbody>().setMass(kBuoyMass);
        auto& floats = buoy.addComponent<engine::boat::BoatBuoyancy>();
        floats.floatPoints = {
            {-0.4f, -0.4f, -0.4f}, {0.4f, -0.4f, -0.4f}, {-0.4f, -0.4f, 0.4f}, {0.4f, -0.4f, 0.4f}};
        floats.buoyancy = kBuoyMass * 9.81f * 3.0f;  // a third under water at rest
        floats.pointDepth = 0.9f;
        floats.heaveDamping = kBuoyMass * 4.0f;
        floats.water = &level;
    }
}
}  // namespace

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
    auto& water =
        deadlyWater(s, "HarbourWater", cityRoot, {L::kWaterStartX + width / 2.0f, 0, 0}, width, length);
    // In boat mode the officer starts on the water and steps out onto the boat's deck.
    water.addComponent<ModeFilter>().modes = {kBikeMode, kFreeMode, kJeepMode, kHeliMode};
    channelBuoys(s, cityRoot, {L::kWaterStartX + width / 2.0f, 0, 0});
    return water;
}

}  // namespace patrol::prefab
