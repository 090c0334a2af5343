#include "scenes/prefabs/water_prefab.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/boat/boat_buoyancy.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "scenes/look/flat_paint.hpp"
#include "scenes/prefabs/layers.hpp"
#include "scenes/prefabs/world_prefabs.hpp"
#include "session/game_mode.hpp"
#include "session/mode_filter.hpp"
#include "vehicles/water_interface.hpp"
#include "vehicles/water_restart.hpp"
#include "vehicles/water_splash.hpp"

namespace patrol::prefab {

namespace {
constexpr int kBuoys = 5;
constexpr float kBuoyMass = 40.0f;

// The channel buoys off the quay float on the harbour: the boat-physics package holds them up,
// bobbing and pushed about by the boats.
void channelBuoys(engine::Scene& s, engine::GameObject& cityRoot, engine::Vector3 surfaceAt) {
    using L = CityLayout;
    auto& surface = s.createObject("HarbourSurface", &cityRoot);
    surface.transform().setPosition(surfaceAt);
    auto& level = surface.addComponent<WaterInterface>();
    auto& physics = s.world().service<engine::PhysicsWorld>();
    physics.ignoreLayerCollision(layers::kFloating, layers::kWater);
    physics.ignoreLayerCollision(layers::kFloating, layers::kHarbourSurface);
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
    const engine::Vector3 centre{L::kWaterStartX + width / 2.0f, 0, 0};
    // The surface holds nothing up: the officer, the jeep, the helicopter and the boats go into
    // it (the boats float by their own buoyancy). Only the route boats of the boat levels, on
    // the enemy layer, still ride on it.
    auto& physics = s.world().service<engine::PhysicsWorld>();
    for (int layer = 0; layer < 32; ++layer)
        if (layer != layers::kEnemy) physics.ignoreLayerCollision(layers::kHarbourSurface, layer);

    // Under the surface, from a hand's depth down to the bed: what goes in splashes and sinks,
    // and the player going in (on foot, or in the jeep's or the helicopter's cabin) fails.
    auto& water = s.createObject("HarbourWater", &cityRoot);
    water.setLayer(layers::kIgnoreRaycast);  // rays pass through to the bed
    const float top = -kFallInDepth;
    const float bottom = -L::kHarbourDepth;
    water.transform().setPosition({centre.x, (top + bottom) / 2.0f, centre.z});
    auto& volume = water.addComponent<engine::BoxCollider>();
    volume.setTrigger(true);
    volume.setSize({width, top - bottom, length});
    water.addComponent<WaterRestart>();
    auto& spray = s.createObject("Splash", &water);
    auto& drops = spray.addComponent<engine::ParticleSystem>();
    drops.looping = false;
    drops.playOnAwake = false;
    drops.emissionRate = 0.0f;
    drops.startColor = {0.92f, 0.96f, 0.98f, 0.85f};  // the foam's white
    drops.startSpeed = 6.0f;
    drops.startLifetime = 1.1f;
    drops.startSize = 0.7f;
    drops.spreadAngle = 35.0f;
    auto& sound = spray.addComponent<engine::AudioSource>();
    sound.spatial = true;
    sound.playOnAwake = false;
    auto& splash = water.addComponent<WaterSplash>();
    splash.spray = &spray;
    splash.sound = engine::loadClip("splash");
    splash.surface = centre.y;
    water.addComponent<ModeFilter>().modes = {kBikeMode, kBoatMode, kFreeMode, kJeepMode, kHeliMode};
    channelBuoys(s, cityRoot, centre);
    return water;
}

}  // namespace patrol::prefab
