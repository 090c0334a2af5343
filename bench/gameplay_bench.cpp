// One frame of the gameplay scene with a level running and the street traffic moving, headless.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/app/application.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/packages/traffic/traffic_spawner.hpp"
#include "platform/storage/data_directory.hpp"
#include "scenes/game_scenes.hpp"
#include "session/game_manager.hpp"

namespace {

void BM_GameplayFrame(benchmark::State& state) {
    engine::Log::setConsole(false);
    const std::string dir = std::filesystem::temp_directory_path() / "patrolcity_bench";
    std::filesystem::remove_all(dir);
    {
        engine::World world;
        world.service<engine::DataDirectory>().setPath(dir);
        auto& app = world.service<engine::Application>();
        app.setContentDirectory(PC_SOURCE_DIR "/content");
        app.loadSettings();
        patrol::registerGameScenes(world, PC_SOURCE_DIR "/content");
        auto& gm = patrol::GameManager::Instance();
        gm.currentMode = 1;
        gm.CurrentLevel = 1;
        gm.SessionStatus = 1;
        world.loadSceneNow(0);
        world.loadSceneNow(2);
        world.service<engine::ScriptedInput>().setAxis("Vertical", 0.3f);
        world.runFor(6.0f);  // past the intro: the bike rides, the traffic drives
        int cars = 0;
        if (auto* spawner = world.findObjectOfType<engine::traffic::TrafficSpawner>()) {
            cars = static_cast<int>(spawner->cars().size());
        }
        for (auto _ : state) world.tick(1.0f / 60.0f);
        state.counters["traffic_cars"] = cars;
    }
    std::filesystem::remove_all(dir);
    engine::Log::setConsole(true);
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
