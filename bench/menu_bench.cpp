// One frame of the main menu, headless: the menu scene as the player finds it after the loading
// bar (consent given, the introduction played before), with the adverts loaded and the top
// banner shown.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/app/application.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/data_directory.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/event_system.hpp"
#include "scenes/game_scenes.hpp"
#include "session/pref_keys.hpp"

namespace {

void BM_MainMenuFrame(benchmark::State& state) {
    engine::Log::setConsole(false);
    const std::string dir = std::filesystem::temp_directory_path() / "patrolcity_menu_bench";
    std::filesystem::remove_all(dir);
    {
        engine::World world;
        world.service<engine::DataDirectory>().setPath(dir);
        auto& app = world.service<engine::Application>();
        app.setContentDirectory(PC_SOURCE_DIR "/content");
        app.loadSettings();
        world.service<engine::EventSystem>();
        patrol::registerGameScenes(world, PC_SOURCE_DIR "/content");
        world.service<engine::PreferenceStore>().setInt(patrol::pref::Cutscene.name, 1);
        world.loadSceneNow(0);
        world.runFrames(2);
        if (auto* yes = world.find("FirstCanvas/Consent/Dialog/Box/Yes"))
            yes->getComponent<engine::Button>()->click();
        world.runFor(5.0f);  // the bar, the menu, the adverts loaded
        const bool inMenu = world.find("MenuCanvas/MainMenu") != nullptr;
        for (auto _ : state) world.tick(1.0f / 60.0f);
        state.counters["in_menu"] = inMenu ? 1 : 0;
    }
    std::filesystem::remove_all(dir);
    engine::Log::setConsole(true);
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
