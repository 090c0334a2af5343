// One frame of the garage scene, headless: the vehicle screen open in bike mode with its
// models, figures and paint panels, and the event system sampling the pointer. The menus'
// budget is 0.3 ms a frame on the CPU.
#include <benchmark/benchmark.h>

#include "bench_game.hpp"
#include "platform/ui/event_system.hpp"

namespace {

void BM_GarageFrame(benchmark::State& state) {
    const bench::QuietLog quiet;
    {
        bench::GameWorld game("patrolcity_garage_bench");
        engine::World& world = game.world();
        world.service<engine::EventSystem>();
        auto& gm = patrol::GameManager::Instance();
        gm.currentMode = 1;
        gm.CurrentLevel = 1;
        world.loadSceneNow(0);
        world.loadSceneNow(world.sceneIndexOf("GarageSelection"));
        world.runFor(1.0f);
        for (auto _ : state) world.tick(1.0f / 60.0f);
        int objects = 0;
        world.forEachObject([&](engine::GameObject&) { ++objects; });
        state.counters["objects"] = objects;
    }
}
BENCHMARK(BM_GarageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
