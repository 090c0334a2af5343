// What the desktop interface pass gathers each frame, without OpenGL: the text markup cut into
// runs (the K9 mode's countdown), and the whole mode list's items, countdown included.
#include <benchmark/benchmark.h>

#include "bench_game.hpp"
#include "platform/backends/desktop/interface_view.hpp"
#include "platform/backends/desktop/text_markup.hpp"

namespace {

void BM_CountdownMarkup(benchmark::State& state) {
    const std::string text = "UNLOCK AFTER \n <color=red> 00:14:56</color>";
    for (auto _ : state) {
        auto runs = engine::desktop::parseMarkup(text, {1, 1, 1, 1}, false);
        benchmark::DoNotOptimize(runs);
    }
}
BENCHMARK(BM_CountdownMarkup);

void BM_ModeListInterface(benchmark::State& state) {
    const bench::QuietLog quiet;
    {
        bench::GameWorld game("patrolcity_interface_bench");
        engine::World& world = game.world();
        game.openMainMenu();
        game.press("MenuCanvas/DailyReward/Box/Close");
        game.press("MenuCanvas/MainMenu/Buttons/Play");
        world.runFor(1.5f);
        size_t items = 0;
        for (auto _ : state) {
            const auto out = engine::desktop::collectInterface(world);
            items = out.size();
            benchmark::DoNotOptimize(out.data());
        }
        state.counters["items"] = static_cast<double>(items);
    }
}
BENCHMARK(BM_ModeListInterface)->Unit(benchmark::kMicrosecond);

}  // namespace
