// One frame of the main menu, headless: the menu scene as the player finds it after the loading
// bar (consent given, the introduction played before), with the adverts loaded and the top
// banner shown.
#include <benchmark/benchmark.h>

#include "bench_game.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/event_system.hpp"
#include "session/pref_keys.hpp"

namespace {

void BM_MainMenuFrame(benchmark::State& state) {
    const bench::QuietLog quiet;
    {
        bench::GameWorld game("patrolcity_menu_bench");
        engine::World& world = game.world();
        world.service<engine::EventSystem>();
        world.service<engine::PreferenceStore>().setInt(patrol::pref::Cutscene.name, 1);
        world.loadSceneNow(0);
        world.runFrames(2);
        game.press("FirstCanvas/Consent/Dialog/Box/Yes");
        world.runFor(5.0f);  // the bar, the menu, the adverts loaded
        const bool inMenu = world.find("MenuCanvas/MainMenu") != nullptr;
        for (auto _ : state) world.tick(1.0f / 60.0f);
        state.counters["in_menu"] = inMenu ? 1 : 0;
    }
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
