#pragma once
// One run of the executable, in the steps every run takes: setup (the script, the world's files,
// settings and scenes, the level asked for), start (the backend, the sound, analytics and the
// first scenes), iteration (the script or the frames) and cleanup (the last save, the summary,
// the screenshot). A step that cannot go on says why; the caller reports it and ends the run.
#include <array>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "main/command_line.hpp"
#include "main/frame_driver.hpp"
#include "main/log_history.hpp"
#include "main/record_header.hpp"
#include "main/run_recording.hpp"
#include "main/script.hpp"
#include "platform/backends/desktop/desktop_backend.hpp"
#include "platform/backends/headless/headless_backend.hpp"
#include "platform/core/world.hpp"
#include "session/game_mode.hpp"

namespace patrol {

class GameRun {
public:
    /// The exit status of a run that ends holding progress it could not save (listed in --help).
    static constexpr int kExitProgressNotSaved = 4;

    explicit GameRun(Options options) : options_(std::move(options)) {}
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    /// Empty when the run may start, else what is wrong (a bad script line, content or flag).
    std::string setup();
    /// Empty once the first scenes are loaded, else why the run cannot start.
    std::string start();
    /// Plays the script, or runs the frames asked for; the script's exit status.
    int iterate();
    /// The content folder a run with `options` reads (--content-dir, else the default).
    static std::string contentDirectory(const Options& options);
    /// The running world and its frames, for a test that drives the run itself between setup
    /// and cleanup (as a player would, frame by frame) instead of iterate.
    engine::World& world() { return world_; }
    FrameDriver& frames() { return *frames_; }
    /// Ends the run: the last try at saving, the summary, the screenshot. The exit status.
    int cleanup(int status);

private:
    // Each step: empty when it went well, else why the run cannot go on.
    using Step = std::string (GameRun::*)();
    std::string inTurn(std::initializer_list<Step> steps);
    std::string readScript();
    std::string settleWorld();
    std::string registerScenes();
    std::string chooseLevel();
    std::string loadFirstScene();
    std::string openBackend();
    std::string startSound();
    std::string startAnalyticsIfAgreed();
    std::string loadStartScene();
    // Records and bug reports (run_recording.hpp, bug_report.hpp).
    std::string replayRecord(const std::string& text);
    std::string prepareRecording();
    std::string startRecording();
    void recordKey();
    std::string writeBugReportNow();
    int finishRecording(int status);

    Options options_;
    std::optional<Script> script_;
    std::array<int, kModeCount> levelCounts_{};
    int startScene_ = -1;
    LogHistory history_;
    engine::World world_;
    std::optional<engine::HeadlessBackend> headless_;
    std::unique_ptr<engine::DesktopBackend> window_;
    std::unique_ptr<FrameDriver> frames_;
    std::optional<RecordHeader> recordHeader_;  // of this run, once it may be recorded
    std::string contentManifest_;
    std::map<std::string, std::string> filesAtStart_;  // the save and prefs a record starts from
    std::unique_ptr<RunRecording> recording_;
    bool bugReportWritten_ = false;
};

}  // namespace patrol
