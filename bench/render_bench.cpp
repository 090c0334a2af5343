// The picture: frames of bike level 1 in a 1280 x 720 window at each graphics quality (under
// Xvfb on Mesa's software renderer; LP_NUM_THREADS=1 gives it one render thread), and the time
// to read the gameplay scene's models and make its textures. Without a display the window
// benchmarks are skipped.
//
// Each run of a quality loads the level afresh, rides 300 frames undrawn (past the intro, the
// traffic under way) and then draws the same 240 frames, so runs and qualities compare the same
// pictures. Counters: fps (frames a wall-clock second), the CPU time of one frame for the whole
// process (the game thread and the render thread together) and for the game thread alone, and
// the first frame's time (it uploads the models). PC_BENCH_WIDTH sets another window width. The
// second argument is the hour of the calendar clock: noon, or 23:00, when the headlights and
// the police lights' spot lights are lit per pixel.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/app/application.hpp"
#include "platform/app/calendar_clock.hpp"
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

constexpr int kRideFrames = 300;
constexpr int kMeasuredFrames = 240;

double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One world and one window for the whole program: opening them is slow and says nothing about
// a frame.
struct Rig {
    std::string dir = std::filesystem::temp_directory_path() / "patrolcity_render_bench";
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::DesktopBackend> window;
    std::string why;

    Rig() {
        std::filesystem::remove_all(dir);
        world = std::make_unique<engine::World>();
        world->service<engine::DataDirectory>().setPath(dir);
        auto& app = world->service<engine::Application>();
        app.setContentDirectory(PC_SOURCE_DIR "/content");
        app.loadSettings();
        patrol::registerGameScenes(*world, PC_SOURCE_DIR "/content");
        auto& gm = patrol::GameManager::Instance();
        gm.currentMode = 1;
        gm.CurrentLevel = 1;
        gm.SessionStatus = 1;
        world->loadSceneNow(0);
        engine::DesktopBackend::Settings size;
        if (const char* w = std::getenv("PC_BENCH_WIDTH"))
            size.width = std::atoi(w), size.height = size.width * 9 / 16;
        window = engine::DesktopBackend::open(*world, size, why);
    }
    ~Rig() {
        window.reset();
        world.reset();
        std::filesystem::remove_all(dir);
    }
    static Rig& get() {
        static Rig rig;
        return rig;
    }
};

void BM_BikeLevel1Frame(benchmark::State& state) {
    engine::Log::setConsole(false);
    Rig& rig = Rig::get();
    if (!rig.window) {
        state.SkipWithError(("no window: " + rig.why).c_str());
        engine::Log::setConsole(true);
        return;
    }
    engine::World& world = *rig.world;
    world.service<engine::RenderSettings>().forceQuality(static_cast<engine::RenderQuality>(state.range(0)));
    const bool night = state.range(1) >= 20;
    world.service<engine::CalendarClock>().set(
        *engine::DateTime::parseIso(night ? "2026-01-31T23:00:00" : "2026-06-15T12:00:00"));
    world.loadSceneNow(2);
    world.service<engine::ScriptedInput>().setAxis("Vertical", 0.4f);
    const auto first = std::chrono::steady_clock::now();
    rig.window->frame(world.frameTime());  // the first frame uploads the models
    rig.window->finishFrame();
    const double firstMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - first).count();
    for (int i = 0; i < kRideFrames; ++i) world.tick(world.frameTime());
    const double process0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID), thread0 = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    long frames = 0;
    for (auto _ : state) {
        rig.window->frame(world.frameTime());
        rig.window->finishFrame();
        ++frames;
    }
    const double process = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - process0;
    const double thread = cpuMs(CLOCK_THREAD_CPUTIME_ID) - thread0;
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["cpu_ms_per_frame"] = process / n;
    state.counters["game_thread_cpu_ms"] = thread / n;
    state.counters["first_frame_ms"] = firstMs;
    state.SetLabel(
        std::string(engine::RenderSettings::name(world.service<engine::RenderSettings>().quality())) +
        (night ? " night" : " noon"));
    engine::Log::setConsole(true);
}
BENCHMARK(BM_BikeLevel1Frame)
    ->Args({0, 12})
    ->Args({1, 12})
    ->Args({2, 12})
    ->Args({0, 23})
    ->Args({2, 23})
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
