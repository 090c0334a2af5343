// One frame of the gameplay scene with a level running and the street traffic moving, headless.
#include <benchmark/benchmark.h>

#include "bench_game.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/packages/traffic/traffic_spawner.hpp"

namespace {

void BM_GameplayFrame(benchmark::State& state) {
    const bench::QuietLog quiet;
    {
        bench::GameWorld game("patrolcity_bench");
        engine::World& world = game.world();
        game.startLevel(1, 1);
        world.service<engine::ScriptedInput>().setAxis("Vertical", 0.3f);
        world.runFor(6.0f);  // past the intro: the bike rides, the traffic drives
        int cars = 0;
        if (auto* spawner = world.findObjectOfType<engine::traffic::TrafficSpawner>()) {
            cars = static_cast<int>(spawner->cars().size());
        }
        for (auto _ : state) world.tick(1.0f / 60.0f);
        state.counters["traffic_cars"] = cars;
    }
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
