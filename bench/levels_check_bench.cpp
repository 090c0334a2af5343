// What `patrolcity-levels check` costs: one level put through the whole check (layout, a run with
// no input, the autopilot's run to the victory panel and Next) on one core. "sim_per_wall" is
// seconds of play simulated per second of wall time: the check stays quick while it is high.
// BM_LevelPlay leaves the loading out: the autopilot plays the level's gameplay scene for up to
// 30 s of game time (or to its end), and "sim_per_wall" is the play's rate alone, which is what
// the long runs of the check (an untimed level is played for up to 300 s) cost.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/core/log.hpp"
#include "session/game_manager.hpp"
#include "tools/levels/autopilot.hpp"
#include "tools/levels/level_catalog.hpp"
#include "tools/levels/level_trial.hpp"
#include "tools/levels/level_world.hpp"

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

void BM_LevelPlay(benchmark::State& state) {
    engine::Log::setConsole(false);
    const std::string dir = std::filesystem::temp_directory_path() / "patrolcity_levels_play_bench";
    const std::string content = PC_SOURCE_DIR "/content";
    const patrol::levels::Catalog catalog = patrol::levels::readCatalog(content);
    const int mode = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    constexpr double kPlay = 30.0;
    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<patrol::levels::LevelWorld>(catalog, content, dir, mode, level);
        engine::World& world = w->world();
        patrol::levels::Autopilot pilot(world);
        const double start = world.clock().time;
        state.ResumeTiming();
        while (world.clock().time - start < kPlay && !patrol::GameManager::Instance().isLost()) {
            pilot.update();
            w->frame();
        }
        state.PauseTiming();
        simulated += world.clock().time - start;
        w.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
    state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    engine::Log::setConsole(true);
}
BENCHMARK(BM_LevelPlay)
    ->Args({1, 3})
    ->Args({1, 13})
    ->Args({2, 1})
    ->Args({6, 4})
    ->Unit(benchmark::kMillisecond);

}  // namespace
