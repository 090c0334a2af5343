#include "main/game_run.hpp"

#include <cstdio>

#include "main/desktop_save_transfer.hpp"
#include "main/script_runner.hpp"
#include "platform/app/application.hpp"
#include "platform/app/calendar_clock.hpp"
#include "platform/app/save_transfer.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/time.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/packages/analytics/analytics_client.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/content_directory.hpp"
#include "platform/storage/data_directory.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/event_system.hpp"
#include "scenes/game_scenes.hpp"
#include "services/custom_analytics.hpp"
#include "session/game_manager.hpp"
#include "session/pref_keys.hpp"
#include "session/save_health.hpp"
#include "session/saved_record.hpp"

namespace patrol {

namespace {
constexpr long kDefaultHeadlessFrames = 600;  // ten seconds of play when nothing else is asked
constexpr long kMaxFramesForAnalytics = 30;
constexpr int kGameplayScene = 2;
// A record of a long session is the longest script: about 1.6 kB a second of play with the view
// turning every frame, so this holds close to three hours.
constexpr std::uint64_t kMaxScriptBytes = 16u << 20;
const char* const kScreenshotNeedsWindow = "--screenshot needs the window; this run is headless";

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
    const std::optional<GameData> saved = loadSaved();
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

std::string GameRun::setup() {
    return inTurn({&GameRun::readScript, &GameRun::settleWorld, &GameRun::registerScenes,
                   &GameRun::chooseLevel, &GameRun::prepareRecording});
}

std::string GameRun::start() {
    return inTurn({&GameRun::loadFirstScene, &GameRun::openBackend, &GameRun::startSound,
                   &GameRun::startAnalyticsIfAgreed, &GameRun::loadStartScene, &GameRun::startRecording});
}

int GameRun::iterate() {
    if (script_) return ScriptRunner(world_, *frames_, history_).run(*script_);
    auto& app = world_.service<engine::Application>();
    frames_->run(options_.frames, [&app] { return app.isQuitRequested(); });
    return 0;
}

int GameRun::cleanup(int status) {
    // Progress that could not be saved during the run gets a last try before the process ends.
    // A run that otherwise went well still fails then: whoever started it must know.
    if (SaveHealth* health = SaveHealth::current(); health != nullptr && !health->retry()) {
        engine::Log::error("The game ends with progress that could not be saved: " + health->writeError());
        if (status == 0) status = kExitProgressNotSaved;
    }
    if (!window_) logRunSummary(world_);
    status = finishRecording(status);
    if (!options_.screenshotPath.empty()) {
        if (const std::string error = frames_->screenshot(options_.screenshotPath); !error.empty()) {
            std::fprintf(stderr, "patrolcity: %s\n", error.c_str());
            return status != 0 ? status : 2;
        }
    }
    return status;
}

std::string GameRun::contentDirectory(const Options& options) {
    // Beside the executable when installed, else the source tree's.
    return !options.contentDir.empty()
               ? options.contentDir
               : engine::ContentDirectory::find(engine::ContentDirectory::runningExecutable(),
                                                PC_INSTALLED_CONTENT_DIR, PC_DEFAULT_CONTENT_DIR);
}

std::string GameRun::inTurn(std::initializer_list<Step> steps) {
    for (const Step step : steps)
        if (std::string error = (this->*step)(); !error.empty()) return error;
    return {};
}

std::string GameRun::readScript() {
    if (!options_.scriptPath.empty()) {
        std::string error;
        const auto text = engine::AtomicFile::read(options_.scriptPath, &error, kMaxScriptBytes);
        if (!text) return error;
        ScriptParse parsed = parseScript(options_.scriptPath, *text);
        if (!parsed.script) return parsed.error;
        script_ = std::move(parsed.script);
        if (std::string why = replayRecord(*text); !why.empty()) return why;
    }
    if (options_.headless && !options_.screenshotPath.empty()) return kScreenshotNeedsWindow;
    return {};
}

// Where files live, the calendar, the content and the services every scene expects.
std::string GameRun::settleWorld() {
    engine::Random::seed(options_.seed.value_or(1));
    // Where files live must be settled before anything reads the save file or preferences.
    if (!options_.dataDir.empty()) world_.service<engine::DataDirectory>().setPath(options_.dataDir);
    if (options_.clock) world_.service<engine::CalendarClock>().set(*options_.clock);
    auto& app = world_.service<engine::Application>();
    app.setContentDirectory(contentDirectory(options_));
    if (std::string error = app.loadSettings(); !error.empty()) return error;
    world_.service<engine::ScriptedInput>();
    world_.service<engine::EventSystem>();
    world_.service<engine::SaveTransfer>().setPlatform(DesktopSaveTransfer::platform());
    if (options_.quality >= 0) {
        world_.service<engine::RenderSettings>().forceQuality(
            static_cast<engine::RenderQuality>(options_.quality));
    }
    return {};
}

std::string GameRun::registerScenes() {
    return registerGameScenes(world_, world_.service<engine::Application>().contentDirectory(),
                              &levelCounts_);
}

// The level `--mode M --level L` asks for, set as the menus would set it. Free play starts in the
// first scene as the game does (consent, the loading bar, the main menu); `--mode M --level L`
// without `--scene` goes straight into the level, with a script or without.
std::string GameRun::chooseLevel() {
    startScene_ = options_.scene;
    if (options_.mode <= 0) return {};
    const int levels = levelCounts_[static_cast<size_t>(options_.mode - 1)];
    if (options_.level > levels) {
        return "mode " + std::to_string(options_.mode) + " has " + std::to_string(levels) +
               " levels in this build; there is no level " + std::to_string(options_.level);
    }
    GameManager& gm = GameManager::Instance();
    gm.currentMode = options_.mode;
    gm.CurrentLevel = options_.level;
    // The officer is the one the garage last chose, as on the way through the menus.
    const int cop =
        world_.service<engine::PreferenceStore>().getInt(pref::lastCop.name, pref::lastCop.defaultValue);
    if (cop >= 1) gm.CurrentChracter = cop;
    gm.SessionStatus = 1;
    if (startScene_ < 0) {
        startScene_ = kGameplayScene;
        engine::Log::info("Starting level " + std::to_string(gm.CurrentLevel) + " of mode " +
                          std::to_string(gm.currentMode));
    }
    return {};
}

// The first scene holds what lives for the whole run; the headless backend stands by.
std::string GameRun::loadFirstScene() {
    world_.loadSceneNow(0);
    headless_.emplace(world_);
    return {};
}

// The window, unless the run is headless or no display answers; scripted runs step the same
// fixed frames in the window as headless, so a script means the same thing in both; free play
// runs at the measured frame time.
std::string GameRun::openBackend() {
    if (!options_.headless) {
        std::string why;
        window_ = engine::DesktopBackend::open(world_, {}, why);
        if (window_) {
            world_.service<engine::Application>().setHost(engine::Application::Host::Desktop);
        } else {
            engine::Log::warning("No window (" + why + "); running headless");
            if (!options_.screenshotPath.empty()) return kScreenshotNeedsWindow;
        }
    }
    if (window_) {
        frames_ = std::make_unique<WindowDriver>(*window_, script_.has_value());
    } else {
        frames_ = std::make_unique<HeadlessDriver>(*headless_, world_, kDefaultHeadlessFrames);
    }
    return {};
}

// Sound: recorded off-card when asked, on the speakers in the window, only simulated headless.
std::string GameRun::startSound() {
    if (!options_.recordAudioPath.empty())
        return engine::startAudioRecording(world_, options_.recordAudioPath);
    if (window_) engine::startSpeakerOutput(world_);
    return {};
}

// A run that goes straight to a scene skips the consent screen of the first scene: it has
// analytics when asked for, or when the player agreed in an earlier run (the save file
// remembers it). Otherwise the consent screen decides, as in the game. Without consent every
// event is dropped with an error line, as it must be.
std::string GameRun::startAnalyticsIfAgreed() {
    const bool skipsConsentScreen = startScene_ >= 0;
    if (options_.analyticsReady || (skipsConsentScreen && consentSaved())) {
        startAnalytics(world_, *frames_);
    } else if (skipsConsentScreen) {
        engine::Log::info("Analytics off: no consent in the save file (--analytics-ready turns it on)");
    }
    return {};
}

std::string GameRun::loadStartScene() {
    if (startScene_ < 0) return {};
    if (!world_.hasScene(startScene_)) return "there is no scene " + std::to_string(startScene_);
    world_.loadSceneNow(startScene_);
    return {};
}

}  // namespace patrol
