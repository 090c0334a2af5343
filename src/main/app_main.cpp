#include "main/app_main.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "main/command_line.hpp"
#include "main/log_history.hpp"
#include "main/script_runner.hpp"
#include "platform/backends/headless/headless_backend.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/storage/data_directory.hpp"
#include "platform/ui/event_system.hpp"
#include "scenes/game_scenes.hpp"

namespace patrol {

namespace {
constexpr long kDefaultHeadlessFrames = 600;  // ten seconds of play when nothing else is asked
}

int appMain(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = parseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(stderr, "patrolcity: %s\n%s", parsed.error.c_str(), usageText().c_str());
        return 2;
    }
    const Options& opt = *parsed.options;
    if (opt.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    std::optional<Script> script;
    if (!opt.scriptPath.empty()) {
        ScriptParse sp = loadScript(opt.scriptPath);
        if (!sp.script) {
            std::fprintf(stderr, "patrolcity: %s\n", sp.error.c_str());
            return 2;
        }
        script = std::move(sp.script);
    }
    if (!opt.headless) {
        engine::Log::warning("This build has no windowed backend yet; running headless");
    }

    LogHistory history;
    engine::World world;
    engine::Random::seed(opt.seed.value_or(1));
    if (!opt.dataDir.empty()) world.service<engine::DataDirectory>().setPath(opt.dataDir);
    world.service<engine::ScriptedInput>();
    world.service<engine::EventSystem>();
    registerGameScenes(world);
    world.loadSceneNow(0);

    engine::HeadlessBackend backend(world);
    if (script) {
        ScriptRunner runner(world, backend, history);
        return runner.run(*script);
    }
    backend.run(opt.frames >= 0 ? opt.frames : kDefaultHeadlessFrames);
    return 0;
}

}  // namespace patrol
