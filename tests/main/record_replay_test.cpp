// A level played by the level checker's autopilot, recorded as the executable records a run, and
// played back from the record alone: the world matches the record at every checkpoint and ends
// in the same state. A changed input or other content must not pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "main/game_run.hpp"
#include "main/record_header.hpp"
#include "main/world_hash.hpp"
#include "missions/level_manager.hpp"
#include "session/game_manager.hpp"
#include "support/case_name.hpp"
#include "support/log_capture.hpp"
#include "support/scratch_dir.hpp"
#include "tools/levels/autopilot.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kMode = 1;
constexpr int kLevel = 2;              // on foot: it walks, turns the view, aims and fires
constexpr long kMaxFrames = 60 * 120;  // the autopilot wins it in about half a minute

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeAll(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Reads the result from the running game. Before a level manager exists the answer is no, and a
// lost game does not count as won even with no objectives left.
bool levelWon() {
    const patrol::LevelManager* lm = patrol::LevelManager::Instance();
    return lm != nullptr && lm->Objectives <= 0 && !patrol::GameManager::Instance().isLost();
}

struct Recorded {
    std::string record;         // the file's text
    std::uint64_t endHash = 0;  // the world when the run ended
    std::uint64_t endFrame = 0;
    bool won = false;
};

// The level as a player runs it (--mode --level --record), its input from the autopilot.
Recorded recordLevel(const std::string& dir) {
    patrol::Options o;
    o.headless = true;
    o.dataDir = dir + "/recorded";
    o.mode = kMode;
    o.level = kLevel;
    o.recordPath = dir + "/level.script";
    patrol::GameRun run(o);
    Recorded r;
    EXPECT_EQ(run.setup(), "");
    EXPECT_EQ(run.start(), "");
    // Created after start, when the run's world is up, and used only while that run lives.
    patrol::levels::Autopilot pilot(run.world());
    for (long f = 0; f < kMaxFrames && !levelWon(); ++f) {
        // The autopilot acts before each frame is run, so what it decides belongs to the frame
        // that follows. The loop ends with the win or after 7200 frames, so a pilot that gets
        // stuck cannot hang the suite.
        pilot.update();
        run.frames().run(1);
    }
    // Noted before the extra 60 frames, so it tells whether the loop itself ended in a win.
    r.won = levelWon();
    run.frames().run(60);  // the victory panel comes up
    // Taken after the last frame and before cleanup, while replay takes its hash after cleanup.
    // The two can only match as long as cleanup leaves the hashed state and the frame count alone.
    r.endHash = patrol::worldStateHash(run.world());
    r.endFrame = run.world().clock().frameCount;
    EXPECT_EQ(run.cleanup(0), 0);
    // Read only after cleanup, when the run is over and the record is complete.
    r.record = readAll(o.recordPath);
    return r;
}

// A status of -1 means the run never got as far as playing; setupError then says why.
struct Replayed {
    std::string setupError;
    int status = -1;
    std::uint64_t endHash = 0;
    std::uint64_t endFrame = 0;
};

Replayed replay(const std::string& script, const std::string& dataDir, const std::string& contentDir = {}) {
    // No mode or level is set here. They have to come from the record's header, which is what
    // playing back from the record alone means.
    patrol::Options o;
    o.headless = true;
    o.dataDir = dataDir;
    o.scriptPath = script;
    o.contentDir = contentDir;
    patrol::GameRun run(o);
    Replayed r;
    r.setupError = run.setup();
    if (!r.setupError.empty()) return r;
    EXPECT_EQ(run.start(), "");
    // The status of the played script goes through cleanup, which gives the run's final exit
    // status.
    r.status = run.cleanup(run.iterate());
    r.endHash = patrol::worldStateHash(run.world());
    r.endFrame = run.world().clock().frameCount;
    return r;
}

class RecordReplay : public testing::Test {
protected:
    // Plays and records the level once for the whole suite, since that is the slow part, and the
    // tests then only read the result. The tampered suite inherits this function, and GoogleTest
    // calls it for each suite, so that suite makes a recording of its own in a new folder.
    static void SetUpTestSuite() {
        dir_ = new testing_support::ScratchDir;
        // Thousands of the game's lines per run: the tests read them, the console need not.
        engine::Log::setConsole(false);
        recorded_ = new Recorded(recordLevel(dir_->path()));
    }
    static void TearDownTestSuite() {
        engine::Log::setConsole(true);
        delete recorded_;
        delete dir_;
    }
    static std::string path(const std::string& name) { return dir_->path() + "/" + name; }

    static testing_support::ScratchDir* dir_;
    static Recorded* recorded_;
};

testing_support::ScratchDir* RecordReplay::dir_ = nullptr;
Recorded* RecordReplay::recorded_ = nullptr;

TEST_F(RecordReplay, TheRecordHoldsWhatTheAutopilotDid) {
    ASSERT_TRUE(recorded_->won) << "the autopilot did not win the level; nothing worth replaying";
    const std::string& text = recorded_->record;
    // The size and frame count go into the test report as properties; nothing is checked against
    // them.
    RecordProperty("record_bytes", static_cast<int>(text.size()));
    RecordProperty("frames", static_cast<int>(recorded_->endFrame));
    const patrol::RecordHeaderRead header = patrol::findRecordHeader(text);
    ASSERT_TRUE(header.header) << header.error;
    EXPECT_EQ(header.header->seed, 1u);
    // The run was given only a mode and a level. The header also names the scene and the clock, so
    // a playback can begin from the same point.
    EXPECT_NE(header.header->flags.find("--mode 1 --level 2 --scene 2 --clock "), std::string::npos)
        << header.header->flags;
    // Its instruction pages closed by taps, its walk, its look drags and its shots.
    for (const char* line : {"\nclick Panels/Instruction/", "\naxis Vertical ", "\naxis \"Mouse X\" ",
                             "\nbutton-down Fire1\n", "\nbutton-up Fire1\n"})
        EXPECT_NE(text.find(line), std::string::npos) << "no line " << line;
    // A checkpoint every ten frames, and one at the end.
    long checkpoints = 0;
    // The newline in front makes the search match only at the start of a line. Starting again at
    // one past the last hit keeps the loop moving.
    for (size_t at = text.find("\nexpect-hash "); at != std::string::npos;
         at = text.find("\nexpect-hash ", at + 1))
        ++checkpoints;
    // A lower bound by whole division: a run of 1805 frames, for example, needs at least 180
    // checkpoints.
    EXPECT_GE(checkpoints, static_cast<long>(recorded_->endFrame / 10));
    // Big enough for the longest line: 12 characters of command, up to 20 digits of frame, a
    // space, 16 digits of hash, a newline and the closing zero make 51.
    char last[64];
    std::snprintf(last, sizeof last, "expect-hash %llu %016llx\n",
                  static_cast<unsigned long long>(recorded_->endFrame),
                  static_cast<unsigned long long>(recorded_->endHash));
    EXPECT_TRUE(text.ends_with(last)) << "the record does not end in the world's last hash " << last;
}

TEST_F(RecordReplay, ALevelReplaysToTheSameHashAtEveryCheckpoint) {
    testing_support::LogCapture log;
    // Uses a data folder of its own, so nothing saved during the recording can affect the
    // playback.
    const Replayed r = replay(path("level.script"), path("replayed"));
    ASSERT_EQ(r.setupError, "");
    EXPECT_EQ(r.status, 0) << (log.errors().empty() ? "" : log.errors().front());
    EXPECT_EQ(r.endFrame, recorded_->endFrame);
    // Compared directly as well as through the checkpoints, so the result does not rest on the
    // playback's own verdict alone.
    EXPECT_EQ(r.endHash, recorded_->endHash);
    EXPECT_TRUE(log.contains("Replaying " + path("level.script") + ": seed 1, --mode 1 --level 2"));
}

// One change to a good record, and the complaint it must cause. Only the first matching line is
// altered; the rest of the record stays as it was.
struct Tamper {
    const char* name;
    const char* from;   // the first line starting with this is changed...
    const char* to;     // ...to this
    const char* error;  // what the playback says, as a pattern
};

// A regular expression, because the frame and both hashes depend on the run. Its 16 lower-case hex
// digits match the way the hashes are printed in the record.
constexpr const char* kDiffers =
    ": the world differs from the record at frame [0-9]+ \\(hash [0-9a-f]{16}, recorded [0-9a-f]{16}\\)";

class RecordReplayTampered : public RecordReplay, public testing::WithParamInterface<Tamper> {};

// The negative control: a record whose input was changed stops at a checkpoint that names the
// frame where the world went another way.
TEST_P(RecordReplayTampered, StopsAtTheFirstCheckpointThatDiffers) {
    // Works on a copy, since the recording is shared by the tests of the suite.
    std::string text = recorded_->record;
    const size_t at = text.find(std::string("\n") + GetParam().from);
    ASSERT_NE(at, std::string::npos);
    const size_t end = text.find('\n', at + 1);
    // Swaps the text between the two newlines and keeps both, so the number of lines does not
    // change. Whatever value followed "axis Vertical " is replaced along with it.
    text.replace(at + 1, end - at - 1, GetParam().to);
    const std::string file = path(std::string("tampered-") + GetParam().name + ".script");
    writeAll(file, text);
    testing_support::LogCapture log;
    const Replayed r = replay(file, path(std::string("tampered-") + GetParam().name));
    ASSERT_EQ(r.setupError, "");
    // A playback that leaves the record ends with status 3, unlike a clean one, which ends with 0.
    EXPECT_EQ(r.status, 3);
    std::string said;
    for (const std::string& e : log.errors())
        if (e.starts_with(file + ":")) said = e;
    // Of the errors that begin with the script's own path the last is kept. Having none at all
    // would mean the playback did not point to a place in the record.
    ASSERT_FALSE(said.empty()) << "the playback named no line of the record";
    EXPECT_TRUE(std::regex_search(said, std::regex(GetParam().error))) << said;
    // The playback must have stopped at a checkpoint on the way instead of running to the end and
    // failing there.
    EXPECT_LT(r.endFrame, recorded_->endFrame);
}

// The first two cases change what the player does, so the world's hash departs from the record.
// The third lets an extra frame run before the first checkpoint, at frame 10, and is reported as a
// wrong frame count instead of a differing hash.
INSTANTIATE_TEST_SUITE_P(
    Inputs, RecordReplayTampered,
    testing::Values(Tamper{"DrivesBackwards", "axis Vertical ", "axis Vertical -1", kDiffers},
                    Tamper{"NeverFires", "button-down Fire1", "button-down Fire3", kDiffers},
                    Tamper{"AFrameMore", "frames ", "frames 11",
                           ": the world is at frame [0-9]+, not 10: the replay ran another "
                           "number of frames$"}),
    testing_support::caseName<Tamper>);

TEST_F(RecordReplay, OtherContentIsRefusedWithOneLine) {
    const std::string content = path("content");
    fs::copy(PC_SOURCE_DIR "/content", content, fs::copy_options::recursive);
    // A trailing newline leaves the meaning of the JSON as it was, so the refusal shows that the
    // content hash covers the files' bytes and not the settings read from them.
    std::ofstream(content + "/settings.json", std::ios::app) << "\n";
    const Replayed r = replay(path("level.script"), path("other-content"), content);
    EXPECT_NE(r.setupError.find(path("level.script") + " was recorded with other content ("),
              std::string::npos)
        << r.setupError;
    EXPECT_NE(r.setupError.find("patrolcity --content-hash lists each file's hash"), std::string::npos);
    // The message is meant to be shown as a single line, so it must not contain a line break.
    EXPECT_EQ(r.setupError.find('\n'), std::string::npos);
}

TEST(RecordHeader, ReadsBackWhatItWrites) {
    patrol::RecordHeader h;
    h.seed = 42;
    // The flags contain spaces, so they come back whole only if the written line marks where they
    // begin and end.
    h.flags = "--mode 3 --level 7 --scene 2 --clock 2027-01-04T16:20:00";
    h.build = "v1.2-3-gabc";
    h.content = "0123456789abcdef";
    // A comment line stands in front of the header, which must still be found.
    const patrol::RecordHeaderRead read =
        patrol::findRecordHeader("# a comment\n" + h.line() + "\nframes 3\n");
    ASSERT_TRUE(read.header) << read.error;
    EXPECT_EQ(read.header->seed, 42u);
    EXPECT_EQ(read.header->flags, h.flags);
    EXPECT_EQ(read.header->build, h.build);
    EXPECT_EQ(read.header->content, h.content);
}

struct BadHeader {
    const char* name;
    const char* line;
    const char* error;  // empty: no record at all
};

class RecordHeaderBad : public testing::TestWithParam<BadHeader> {};

// A bad line must give no header at all, not one that is partly filled in, together with a message
// that names the problem.
TEST_P(RecordHeaderBad, IsOneClearError) {
    const patrol::RecordHeaderRead read = patrol::findRecordHeader(GetParam().line);
    EXPECT_FALSE(read.header);
    EXPECT_NE(read.error.find(GetParam().error), std::string::npos) << read.error;
}

// ShortHash has 4 of the 16 digits a hash needs. In AfterTheFirstCommand the header line itself is
// well formed, and only its place after a command keeps it from being read.
INSTANTIATE_TEST_SUITE_P(
    Lines, RecordHeaderBad,
    testing::Values(BadHeader{"NoContent", "# record: seed=1 build=x\n", "needs seed=, build= and content="},
                    BadHeader{"SeedNotANumber", "# record: seed=-3 build=x content=0123456789abcdef\n",
                              "seed '-3' is not a whole number"},
                    BadHeader{"ShortHash", "# record: seed=1 build=x content=0123\n", "is not a hash of 16"},
                    BadHeader{"OpenQuote", "# record: seed=1 flags=\"--mode 1 build=x\n", "is not closed"},
                    BadHeader{"AfterTheFirstCommand",
                              "frames 1\n# record: seed=1 build=x content=0123456789abcdef\n", ""}),
    testing_support::caseName<BadHeader>);

}  // namespace
