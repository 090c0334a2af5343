// What `patrolcity-levels check` costs: one level put through the whole check (layout, a run with
// no input, the autopilot's run to the victory panel and Next) on one core. "sim_per_wall" is
// seconds of play simulated per second of wall time: the check stays quick while it is high.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/log.hpp"
#include "tools/levels/level_catalog.hpp"
#include "tools/levels/level_trial.hpp"

namespace {

void BM_LevelCheck(benchmark::State& state) {
    engine::Log::setConsole(false);
    const std::string dir = std::filesystem::temp_directory_path() / "patrolcity_levels_bench";
    patrol::levels::TrialOptions options;
    options.contentDir = PC_SOURCE_DIR "/content";
    options.dataDir = dir;
    const patrol::levels::Catalog catalog = patrol::levels::readCatalog(options.contentDir);
    const int mode = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    double simulated = 0.0;
    bool won = true;
    for (auto _ : state) {
        const patrol::levels::TrialResult r = patrol::levels::runTrial(catalog, options, mode, level);
        simulated += r.simulated;
        won = won && r.won;
    }
    std::filesystem::remove_all(dir);
    state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["won"] = won ? 1 : 0;
    engine::Log::setConsole(true);
}
// A checkpoint chain, a timed run, a race and an escort in bike mode; the harbour in boat mode.
BENCHMARK(BM_LevelCheck)
    ->Args({1, 1})
    ->Args({1, 3})
    ->Args({1, 5})
    ->Args({1, 6})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
