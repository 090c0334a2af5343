// One gameplay frame of a fight: the player on foot in the street gang's level, with the street
// traffic moving, surrounded by squads of tactical soldiers that look for him (sight rays), walk
// the navigation mesh to get him within reach (paths) and shoot (rays with a hit chance), headless.
// The player is made too tough to die, so the fight goes on for as long as the benchmark runs.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_game.hpp"
#include "combat/playercontroller.hpp"
#include "missions/level_manager.hpp"
#include "platform/packages/enemyai/tactical_soldier.hpp"
#include "platform/packages/traffic/traffic_spawner.hpp"
#include "scenes/prefabs/enemy_prefabs.hpp"

namespace {

void BM_FightFrame(benchmark::State& state) {
    const int soldiers = static_cast<int>(state.range(0));
    const bench::QuietLog quiet;
    {
        bench::GameWorld game("patrolcity_soldiers_bench");
        engine::World& world = game.world();
        game.startLevel(1, 2);
        world.runFor(6.0f);  // past the intro
        game.press("HUD/Controls/ExitVehicle");
        world.runFor(1.0f);
        patrol::LevelManager* lm = patrol::LevelManager::Instance();
        engine::GameObject* player = lm != nullptr ? lm->PlayerMain.get() : nullptr;
        if (player == nullptr || !player->activeInHierarchy()) {
            state.SkipWithError("the player is not on foot");
            return;
        }
        if (auto* pc = player->getComponent<patrol::playercontroller>()) pc->hitpoints = 1e12f;
        const engine::Vector3 at = player->transform().position();

        // Squads of five along the two streets that cross where the player stands, 15 to 75 m off.
        auto& holder = world.createObject("BenchSoldiers");
        engine::GameObject* squad = nullptr;
        for (int i = 0; i < soldiers; ++i) {
            if (i % 5 == 0) {
                squad = &world.createObject("Squad" + std::to_string(i / 5), &holder);
                patrol::prefab::addSquad(*squad);
            }
            const float off = 15.0f + 60.0f * static_cast<float>((i * 7) % 23) / 22.0f;
            const float side = static_cast<float>(i % 3 - 1) * 2.0f;
            const int arm = i % 4;
            const engine::Vector3 where = at + (arm == 0   ? engine::Vector3{side, 0, off}
                                                : arm == 1 ? engine::Vector3{side, 0, -off}
                                                : arm == 2 ? engine::Vector3{off, 0, side}
                                                           : engine::Vector3{-off, 0, side});
            const float yaw = std::atan2(at.x - where.x, at.z - where.z) * 57.2957795f;
            patrol::prefab::tacticalSoldier(holder.scene(), "Soldier" + std::to_string(i), *squad, where, yaw,
                                            1e9f, squad);
        }
        world.runFor(2.0f);  // everyone has seen, heard or been told
        int cars = 0;
        if (auto* spawner = world.findObjectOfType<engine::traffic::TrafficSpawner>()) {
            cars = static_cast<int>(spawner->cars().size());
        }
        auto shots = [&] {
            int n = 0;
            for (auto* s : world.findObjectsOfType<engine::enemyai::TacticalSoldier>()) n += s->shotsFired();
            return n;
        };
        const int shotsBefore = shots();
        const double start = world.clock().time;
        for (auto _ : state) world.tick(1.0f / 60.0f);
        const double seconds = world.clock().time - start;
        state.counters["soldiers"] = soldiers;
        state.counters["traffic_cars"] = cars;
        state.counters["shots_per_s"] = seconds > 0 ? (shots() - shotsBefore) / seconds : 0.0;
    }
}
BENCHMARK(BM_FightFrame)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
