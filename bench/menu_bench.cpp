// One frame of the main menu, headless: the menu scene as the player finds it after the loading
// bar (consent given, the introduction played before), with the adverts loaded and the top
// banner shown.
#include <benchmark/benchmark.h>

#include "bench_game.hpp"

namespace {

void BM_MainMenuFrame(benchmark::State& state) {
    const bench::QuietLog quiet;
    {
        bench::GameWorld game("patrolcity_menu_bench");
        engine::World& world = game.world();
        const bool inMenu = game.openMainMenu();
        for (auto _ : state) world.tick(1.0f / 60.0f);
        state.counters["in_menu"] = inMenu ? 1 : 0;
    }
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
