// The armed player, headless: one frame of bike level 2 on foot with the trigger held, 30
// targets in the line of fire and the street traffic moving; and one shot of the pistol's
// barrel (the ray, the hit, the damage message, the impact effect and the tracer).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_game.hpp"
#include "combat/generic_shooter.hpp"
#include "missions/kill_target.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/packages/traffic/traffic_spawner.hpp"
#include "platform/packages/weaponkit/ray_firer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "scenes/prefabs/layers.hpp"

namespace {

constexpr int kTargets = 30;

/// Bike level 2 with the player off the bike, the pistol drawn and 27 more gang members (that
/// never go down) standing in the street ahead, in the line of fire.
struct OnFoot {
    bench::GameWorld game{"patrolcity_weapons_bench"};
    engine::World& world = game.world();
    engine::weaponkit::RayFirer* barrel = nullptr;
    int cars = 0;

    OnFoot() {
        game.startLevel(1, 2);
        world.runFor(0.5f);
        game.press("Panels/Instruction/Continue");
        world.runFor(6.0f);
        game.press("HUD/Controls/ExitVehicle");
        world.runFor(1.5f);
        // The level's three stand at the corner; the rest line the street the player faces.
        for (int i = 0; i < kTargets - 3; ++i) {
            auto& o = world.createObject("BenchTarget" + std::to_string(i));
            o.setLayer(patrol::layers::kEnemy);
            o.transform().setPosition(
                {8.0f + 1.2f * static_cast<float>(i), 1.0f, (i % 2 == 0 ? 0.3f : -0.3f)});
            auto& capsule = o.addComponent<engine::CapsuleCollider>();
            capsule.setRadius(0.4f);
            capsule.setHeight(1.8f);
            o.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Capsule, nullptr);
            o.addComponent<patrol::KillTarget>().health = 1e12f;
        }
        for (auto* gun : world.findObjectsOfType<patrol::genericShooter>()) gun->ammo = 1000000;
        barrel = world.findObjectOfType<engine::weaponkit::RayFirer>();
        if (auto* spawner = world.findObjectOfType<engine::traffic::TrafficSpawner>()) {
            cars = static_cast<int>(spawner->cars().size());
        }
        world.runFor(0.5f);
    }
};

void BM_OnFootFiringFrame(benchmark::State& state) {
    const bench::QuietLog quiet;
    {
        OnFoot scene;
        scene.world.service<engine::ScriptedInput>().setAxis("Fire1", 1.0f);
        scene.world.runFor(1.0f);
        const int before = scene.barrel ? scene.barrel->shotsFired() : 0;
        for (auto _ : state) scene.world.tick(1.0f / 60.0f);
        state.counters["traffic_cars"] = scene.cars;
        state.counters["targets"] = kTargets;
        state.counters["shots"] = scene.barrel ? scene.barrel->shotsFired() - before : 0;
    }
}
BENCHMARK(BM_OnFootFiringFrame)->Unit(benchmark::kMicrosecond);

void BM_OneShot(benchmark::State& state) {
    const bench::QuietLog quiet;
    {
        OnFoot scene;
        engine::weaponkit::RayFirer& barrel = *scene.barrel;
        int shots = 0;
        int hits = 0;
        for (auto _ : state) {
            hits += barrel.fire();
            // Let the frame clear the impact effects now and then, as play would.
            if (++shots % 64 == 0) {
                state.PauseTiming();
                scene.world.tick(1.0f / 60.0f);
                state.ResumeTiming();
            }
        }
        state.counters["hit_rate"] = benchmark::Counter(static_cast<double>(hits) / std::max(1, shots));
    }
}
BENCHMARK(BM_OneShot)->Unit(benchmark::kMicrosecond);

}  // namespace
