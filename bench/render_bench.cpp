// The picture: frames of bike level 1 in a 1280 x 720 window at each graphics quality (under
// Xvfb on Mesa's software renderer; LP_NUM_THREADS=1 gives it one render thread), and the time
// to read the gameplay scene's models and make its textures. Without a display the window
// benchmarks are skipped.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/app/application.hpp"
#include "platform/backends/desktop/desktop_backend.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/render/model_library.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/storage/data_directory.hpp"
#include "scenes/game_scenes.hpp"
#include "session/game_manager.hpp"

namespace {

void BM_BikeLevel1Frame(benchmark::State& state) {
    engine::Log::setConsole(false);
    const std::string dir = std::filesystem::temp_directory_path() / "patrolcity_render_bench";
    std::filesystem::remove_all(dir);
    {
        engine::World world;
        world.service<engine::DataDirectory>().setPath(dir);
        auto& app = world.service<engine::Application>();
        app.setContentDirectory(PC_SOURCE_DIR "/content");
        app.loadSettings();
        patrol::registerGameScenes(world, PC_SOURCE_DIR "/content");
        world.service<engine::RenderSettings>().forceQuality(
            static_cast<engine::RenderQuality>(state.range(0)));
        auto& gm = patrol::GameManager::Instance();
        gm.currentMode = 1;
        gm.CurrentLevel = 1;
        gm.SessionStatus = 1;
        world.loadSceneNow(0);
        std::string why;
        engine::DesktopBackend::Settings size;
        if (const char* w = std::getenv("PC_BENCH_WIDTH"))
            size.width = std::atoi(w), size.height = size.width * 9 / 16;
        auto window = engine::DesktopBackend::open(world, size, why);
        if (!window) {
            state.SkipWithError(("no window: " + why).c_str());
            engine::Log::setConsole(true);
            return;
        }
        world.loadSceneNow(2);
        world.service<engine::ScriptedInput>().setAxis("Vertical", 0.4f);
        const auto first = std::chrono::steady_clock::now();
        window->frame(world.frameTime());  // the first frame uploads the models
        window->finishFrame();
        const double firstMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - first).count();
        window->runFixed(300);  // past the intro: the bike rides, the traffic drives
        const std::clock_t cpu0 = std::clock();
        long frames = 0;
        for (auto _ : state) {
            window->frame(world.frameTime());
            window->finishFrame();
            ++frames;
        }
        const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
        state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
        state.counters["process_cpu_ms_per_frame"] = frames > 0 ? cpuMs / static_cast<double>(frames) : 0.0;
        state.counters["first_frame_ms"] = firstMs;
        state.SetLabel(engine::RenderSettings::name(world.service<engine::RenderSettings>().quality()));
    }
    std::filesystem::remove_all(dir);
    engine::Log::setConsole(true);
}
BENCHMARK(BM_BikeLevel1Frame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every model file of the content, read and turned into meshes.
void BM_LoadModels(benchmark::State& state) {
    engine::Log::setConsole(false);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(PC_SOURCE_DIR "/content/models"))
        if (e.path().extension() == ".glb") names.push_back(e.path().stem().string());
    for (auto _ : state) {
        engine::ModelLibrary library;
        library.setDirectory(PC_SOURCE_DIR "/content/models");
        for (const std::string& n : names) benchmark::DoNotOptimize(library.get(n));
    }
    state.counters["models"] = static_cast<double>(names.size());
    engine::Log::setConsole(true);
}
BENCHMARK(BM_LoadModels)->Unit(benchmark::kMillisecond);

}  // namespace
