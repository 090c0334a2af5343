// One frame of the garage scene, headless: the vehicle screen open in bike mode with its
// models, figures and paint panels, and the event system sampling the pointer. The menus'
// budget is 0.3 ms a frame on the CPU.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/app/application.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/data_directory.hpp"
#include "platform/ui/event_system.hpp"
#include "scenes/game_scenes.hpp"
#include "session/game_manager.hpp"

namespace {

void BM_GarageFrame(benchmark::State& state) {
    engine::Log::setConsole(false);
    const std::string dir = std::filesystem::temp_directory_path() / "patrolcity_garage_bench";
    std::filesystem::remove_all(dir);
    {
        engine::World world;
        world.service<engine::DataDirectory>().setPath(dir);
        auto& app = world.service<engine::Application>();
        app.setContentDirectory(PC_SOURCE_DIR "/content");
        app.loadSettings();
        world.service<engine::EventSystem>();
        patrol::registerGameScenes(world, PC_SOURCE_DIR "/content");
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
    std::filesystem::remove_all(dir);
    engine::Log::setConsole(true);
}
BENCHMARK(BM_GarageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
