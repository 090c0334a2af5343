// The parts of a run that record it and gather its bug report: a record played back starts as the
// recorded run started (its seed and flags) and is refused on other content; a recorded run pins
// the calendar clock, so the replay reads the same dates.
#include <filesystem>
#include <sstream>

#include "main/bug_report.hpp"
#include "main/build_id.hpp"
#include "main/content_hash.hpp"
#include "main/game_run.hpp"
#include "platform/app/application.hpp"
#include "platform/app/calendar_clock.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/data_directory.hpp"
#include "platform/storage/preference_store.hpp"
#include "session/save_load_manager.hpp"

namespace patrol {

namespace {
constexpr const char* kQualityNames[] = {"low", "medium", "high"};

std::vector<std::string> splitFlags(const std::string& flags) {
    std::istringstream in(flags);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The save file, its backup and the preferences as they are now, by their names in a report.
void readPlayerFiles(engine::World& world, const std::string& prefix,
                     std::map<std::string, std::string>& out) {
    const std::string data = world.service<engine::DataDirectory>().path();
    const std::string save = data + "/Data/" + SaveLoadManager::fileName;
    const std::pair<std::string, std::string> files[] = {
        {SaveLoadManager::fileName, save},
        {std::string(SaveLoadManager::fileName) + SaveLoadManager::kBackupSuffix,
         save + SaveLoadManager::kBackupSuffix},
        {engine::PreferenceStore::kFileName, data + "/" + engine::PreferenceStore::kFileName}};
    for (const auto& [name, path] : files) {
        if (!engine::AtomicFile::exists(path)) continue;
        if (auto bytes = engine::AtomicFile::read(path)) out[prefix + name] = std::move(*bytes);
    }
}
}  // namespace

// A script that opens with a record line starts the run as the recorded one: its seed, level,
// scene, calendar clock and quality. Other content would play another game: refused.
std::string GameRun::replayRecord(const std::string& text) {
    const RecordHeaderRead read = findRecordHeader(text);
    if (!read.error.empty()) return options_.scriptPath + ": " + read.error;
    if (!read.header) return {};
    const RecordHeader& h = *read.header;
    const ParseResult flags = parseCommandLine(splitFlags(h.flags));
    if (!flags.options)
        return options_.scriptPath + ": its record line has flags this build cannot take: " + flags.error;
    const std::string dir = contentDirectory(options_);
    const ContentHash content = hashContent(dir);
    if (!content.error.empty()) return content.error;
    if (content.hex() != h.content) {
        return options_.scriptPath + " was recorded with other content (" + h.content + ", by build " +
               h.build + "; the content in " + dir + " is " + content.hex() + ", build " + kBuildId +
               "): it cannot replay here; patrolcity --content-hash lists each file's hash to compare";
    }
    if (h.build != kBuildId) {
        engine::Log::warning(options_.scriptPath + " was recorded by build " + h.build + "; this is build " +
                             kBuildId + " (same content)");
    }
    const Options& f = *flags.options;
    options_.seed = h.seed;
    options_.mode = f.mode;
    options_.level = f.level;
    options_.scene = f.scene;
    options_.clock = f.clock;
    options_.analyticsReady = f.analyticsReady;
    options_.quality = f.quality;
    engine::Log::info("Replaying " + options_.scriptPath + ": seed " + std::to_string(h.seed) +
                      (h.flags.empty() ? std::string{} : ", " + h.flags));
    return {};
}

// What a record of this run needs fixed before the first frame: its header (the content's hash
// included) and a calendar clock pinned to now, unless --clock already set one.
std::string GameRun::prepareRecording() {
    if (!options_.bugReportDir.empty()) {
        if (std::string why = checkBugReportFolder(options_.bugReportDir); !why.empty())
            return "--bug-report: " + why;
    }
    // The window may be recorded by its key at any time; a headless run only when asked.
    if (options_.recordPath.empty() && options_.bugReportDir.empty() && options_.headless) return {};
    const ContentHash content = hashContent(world_.service<engine::Application>().contentDirectory());
    if (!content.error.empty()) return content.error;
    contentManifest_ = content.manifest();
    auto& calendar = world_.service<engine::CalendarClock>();
    const std::string now = calendar.now().iso();
    if (const auto pinned = engine::DateTime::parseIso(now)) calendar.set(*pinned);
    RecordHeader h;
    h.seed = options_.seed.value_or(1);
    std::string flags;
    if (options_.mode > 0)
        flags +=
            "--mode " + std::to_string(options_.mode) + " --level " + std::to_string(options_.level) + " ";
    if (startScene_ >= 0) flags += "--scene " + std::to_string(startScene_) + " ";
    flags += "--clock " + now;
    if (options_.analyticsReady) flags += " --analytics-ready";
    if (options_.quality >= 0) flags += std::string(" --quality ") + kQualityNames[options_.quality];
    h.flags = flags;
    h.build = kBuildId;
    h.content = content.hex();
    recordHeader_ = h;
    return {};
}

// From the first frame a script would run: the recorder, and the file asked for.
std::string GameRun::startRecording() {
    if (!recordHeader_ || (!window_ && options_.recordPath.empty() && options_.bugReportDir.empty()))
        return {};
    readPlayerFiles(world_, "at-start/", filesAtStart_);
    recording_ = std::make_unique<RunRecording>(world_, *recordHeader_);
    recording_->onKey([this] { recordKey(); });
    if (!options_.recordPath.empty()) {
        if (std::string why = recording_->startFile(options_.recordPath, false); !why.empty()) return why;
        engine::Log::info("Recording the run's input to " + options_.recordPath);
    }
    return {};
}

// The record key: writes the bug report asked for, else starts or stops a record in the data
// folder.
void GameRun::recordKey() {
    if (!options_.bugReportDir.empty() && !bugReportWritten_) {
        if (std::string why = writeBugReportNow(); !why.empty()) engine::Log::error("No bug report: " + why);
        return;
    }
    if (recording_->filing()) {
        const std::string path = recording_->filePath();
        if (std::string why = recording_->stopFile(); !why.empty()) {
            engine::Log::error(why);
        } else {
            engine::Log::info("Recording stopped: " + path);
        }
        return;
    }
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(world_.service<engine::DataDirectory>().path()) / "records";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        engine::Log::error("Cannot record: cannot create " + folder.string() + ": " + ec.message());
        return;
    }
    std::string stamp = world_.service<engine::CalendarClock>().now().iso();
    for (char& c : stamp)
        if (c == ':') c = '-';
    std::string why;
    for (int n = 1; n <= 9; ++n) {
        const std::string name = "record-" + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".script";
        why = recording_->startFile((folder / name).string(), true);
        if (why.empty()) {
            engine::Log::info("Recording the run's input to " + (folder / name).string());
            return;
        }
    }
    engine::Log::error("Cannot record: " + why);
}

std::string GameRun::writeBugReportNow() {
    BugReport report;
    report.record = recording_->text();
    report.log = history_.lines();
    report.version = "build " + std::string(kBuildId) + "\ncontent " + recordHeader_->content + "\nseed " +
                     std::to_string(recordHeader_->seed) + "\nflags " + recordHeader_->flags + "\n";
    report.contentManifest = contentManifest_;
    report.files = filesAtStart_;
    readPlayerFiles(world_, "", report.files);
    bugReportWritten_ = true;
    if (std::string why = writeBugReport(options_.bugReportDir, report); !why.empty()) return why;
    engine::Log::info("Bug report written to " + options_.bugReportDir);
    return {};
}

int GameRun::finishRecording(int status) {
    if (!recording_) return status;
    int out = status;
    if (recording_->filing()) {
        if (std::string why = recording_->stopFile(); !why.empty()) {
            std::fprintf(stderr, "patrolcity: %s\n", why.c_str());
            out = status != 0 ? status : 2;
        }
    }
    if (!options_.bugReportDir.empty() && !bugReportWritten_) {
        if (std::string why = writeBugReportNow(); !why.empty()) {
            std::fprintf(stderr, "patrolcity: no bug report: %s\n", why.c_str());
            out = status != 0 ? status : 2;
        }
    }
    return out;
}

}  // namespace patrol
