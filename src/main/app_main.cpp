#include "main/app_main.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "main/command_line.hpp"
#include "main/frame_driver.hpp"
#include "main/log_history.hpp"
#include "main/script_runner.hpp"
#include "platform/app/application.hpp"
#include "platform/app/calendar_clock.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/backends/desktop/desktop_backend.hpp"
#include "platform/backends/headless/headless_backend.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/packages/analytics/analytics_client.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/storage/content_directory.hpp"
#include "platform/storage/data_directory.hpp"
#include "platform/ui/event_system.hpp"
#include "scenes/game_scenes.hpp"
#include "services/custom_analytics.hpp"
#include "session/game_manager.hpp"
#include "session/save_health.hpp"
#include "session/save_load_manager.hpp"

namespace patrol {

namespace {
constexpr long kDefaultHeadlessFrames = 600;  // ten seconds of play when nothing else is asked
constexpr long kMaxFramesForAnalytics = 30;
constexpr int kGameplayScene = 2;

// What the consent screen does once the player has agreed: ask the analytics client, and turn
// events on once it says it is available (it answers on a later frame).
void startAnalytics(engine::World& world, FrameDriver& frames) {
    auto& client = world.service<engine::AnalyticsClient>();
    client.setCheckDelay(0.0f);
    client.checkAndFixDependenciesAsync([](const std::string& status) {
        if (status == engine::AnalyticsClient::kAvailable) {
            CustomAnalytics::setReady();
        } else {
            engine::Log::error("Analytics is not available: " + status);
        }
    });
    frames.run(kMaxFramesForAnalytics, [] { return CustomAnalytics::isReady(); });
}

bool consentSaved() {
    const std::optional<GameData> saved = SaveLoadManager::LoadData();
    return saved && saved->isConsentAccept;
}

// One line that says what a headless run did, for whoever reads its output.
void logRunSummary(engine::World& world) {
    const engine::Clock& clock = world.clock();
    const engine::Scene& scene = world.activeScene();
    const GameManager& gm = GameManager::Instance();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", clock.unscaledTime);
    engine::Log::info("Headless run over: scene " + std::to_string(scene.buildIndex()) + " (" + scene.name() +
                      "), mode " + std::to_string(gm.currentMode) + " level " +
                      std::to_string(gm.CurrentLevel) + ", " + std::to_string(clock.frameCount) +
                      " frames, " + seconds + " s simulated, analytics " +
                      (CustomAnalytics::isReady() ? "on" : "off"));
}
}  // namespace

int appMain(int argc, char** argv) {
    // Whole lines on stdout, so that its lines and the warnings on stderr keep their order when
    // both go to one file or pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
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
    if (opt.headless && !opt.screenshotPath.empty()) {
        std::fprintf(stderr, "patrolcity: --screenshot needs the window; this run is headless\n");
        return 2;
    }

    LogHistory history;
    engine::World world;
    engine::Random::seed(opt.seed.value_or(1));
    // Where files live must be settled before anything reads the save file or preferences.
    if (!opt.dataDir.empty()) world.service<engine::DataDirectory>().setPath(opt.dataDir);
    if (opt.clock) world.service<engine::CalendarClock>().set(*opt.clock);
    auto& app = world.service<engine::Application>();
    app.setContentDirectory(!opt.contentDir.empty() ? opt.contentDir
                                                    : engine::ContentDirectory::find(
                                                          engine::ContentDirectory::runningExecutable(),
                                                          PC_INSTALLED_CONTENT_DIR, PC_DEFAULT_CONTENT_DIR));
    if (const std::string error = app.loadSettings(); !error.empty()) {
        std::fprintf(stderr, "patrolcity: %s\n", error.c_str());
        return 2;
    }
    world.service<engine::ScriptedInput>();
    world.service<engine::EventSystem>();
    if (opt.quality >= 0)
        world.service<engine::RenderSettings>().forceQuality(static_cast<engine::RenderQuality>(opt.quality));
    std::array<int, kModeCount> levelCounts{};
    if (const std::string error = registerGameScenes(world, app.contentDirectory(), &levelCounts);
        !error.empty()) {
        std::fprintf(stderr, "patrolcity: %s\n", error.c_str());
        return 2;
    }
    if (opt.mode > 0) {
        const int levels = levelCounts[static_cast<size_t>(opt.mode - 1)];
        if (opt.level > levels) {
            std::fprintf(stderr, "patrolcity: mode %d has %d levels in this build; there is no level %d\n",
                         opt.mode, levels, opt.level);
            return 2;
        }
        GameManager& gm = GameManager::Instance();
        gm.currentMode = opt.mode;
        gm.CurrentLevel = opt.level;
        gm.SessionStatus = 1;
    }
    // Free play starts in the first scene as the game does: consent, the loading bar, the
    // main menu. `--mode M --level L` alone is the developers' way straight into a level;
    // scripts start where their flags say.
    int startScene = opt.scene;
    if (startScene < 0 && !script && opt.mode > 0) {
        startScene = kGameplayScene;
        const GameManager& gm = GameManager::Instance();
        engine::Log::info("Starting level " + std::to_string(gm.CurrentLevel) + " of mode " +
                          std::to_string(gm.currentMode));
    }
    world.loadSceneNow(0);
    engine::HeadlessBackend headless(world);
    std::unique_ptr<engine::DesktopBackend> window;
    if (!opt.headless) {
        std::string why;
        window = engine::DesktopBackend::open(world, {}, why);
        if (window) {
            app.setHost(engine::Application::Host::Desktop);
        } else {
            engine::Log::warning("No window (" + why + "); running headless");
            if (!opt.screenshotPath.empty()) {
                std::fprintf(stderr, "patrolcity: --screenshot needs the window; this run is headless\n");
                return 2;
            }
        }
    }
    // Sound: recorded off-card when asked, on the speakers in the window, only simulated headless.
    if (!opt.recordAudioPath.empty()) {
        if (const std::string error = engine::startAudioRecording(world, opt.recordAudioPath);
            !error.empty()) {
            std::fprintf(stderr, "patrolcity: %s\n", error.c_str());
            return 2;
        }
    } else if (window) {
        engine::startSpeakerOutput(world);
    }
    HeadlessDriver headlessFrames(headless, kDefaultHeadlessFrames);
    // Scripted runs step the same fixed frames in the window as headless, so a script means
    // the same thing in both; free play runs at the measured frame time.
    std::unique_ptr<WindowDriver> windowFrames =
        window ? std::make_unique<WindowDriver>(*window, script.has_value()) : nullptr;
    FrameDriver& frames = windowFrames ? static_cast<FrameDriver&>(*windowFrames) : headlessFrames;
    // A run that goes straight to a scene skips the consent screen of the first scene: it has
    // analytics when asked for, or when the player agreed in an earlier run (the save file
    // remembers it). Otherwise the consent screen decides, as in the game. Without consent every
    // event is dropped with an error line, as it must be.
    const bool skipsConsentScreen = startScene >= 0;
    if (opt.analyticsReady || (skipsConsentScreen && consentSaved())) {
        startAnalytics(world, frames);
    } else if (skipsConsentScreen) {
        engine::Log::info("Analytics off: no consent in the save file (--analytics-ready turns it on)");
    }
    if (startScene >= 0) {
        if (!world.hasScene(startScene)) {
            std::fprintf(stderr, "patrolcity: there is no scene %d\n", startScene);
            return 2;
        }
        world.loadSceneNow(startScene);
    }

    const auto quit = [&app] { return app.isQuitRequested(); };
    int status = 0;
    if (script) {
        ScriptRunner runner(world, frames, history);
        status = runner.run(*script);
    } else {
        frames.run(opt.frames, quit);
    }
    // Progress that could not be saved during the run gets a last try before the process ends.
    if (SaveHealth* health = SaveHealth::current(); health != nullptr && !health->retry()) {
        engine::Log::error("The game ends with progress that could not be saved: " + health->writeError());
    }
    if (!window) logRunSummary(world);
    if (!opt.screenshotPath.empty()) {
        if (const std::string error = frames.screenshot(opt.screenshotPath); !error.empty()) {
            std::fprintf(stderr, "patrolcity: %s\n", error.c_str());
            return status != 0 ? status : 2;
        }
    }
    return status;
}

}  // namespace patrol
