/*
 * Exercises a PreferenceStore living in a World whose data directory is inside a scratch
 * directory, checking both what the store returns and what ends up on disk. Values set in a test
 * are held in memory until a frame runs or the world is destroyed, and a second store opened on
 * the same path then reads them back. Failures are injected through AtomicFile's fault hook, which
 * is shared by the whole process. Tests of damaged or leftover files put them in place before the
 * world is made, and start capturing the log before that too.
 */
#include "platform/storage/preference_store.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/world.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/data_directory.hpp"
#include "support/log_capture.hpp"
#include "support/scratch_dir.hpp"

namespace {

using engine::AtomicFile;
using engine::PreferenceStore;
using engine::World;
using testing_support::LogCapture;
using testing_support::ScratchDir;

// Returns an empty string when the file can't be opened, so a missing file and an empty one look
// the same here. Binary mode keeps the comparison byte for byte.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Lists one level only, directories included. The iterator's order is unspecified, hence the sort,
// which lets tests compare against a fixed list.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    // The hook is static and would outlast the test that set it. Clearing it here covers a test
    // that stops early at a failed ASSERT, which would otherwise make the next test's writes fail.
    void TearDown() override { AtomicFile::setFaultHook({}); }

    /// A world whose data directory is the scratch directory.
    std::unique_ptr<World> makeWorld() {
        // The path is set before anyone asks this world for its store, so the store's file is the
        // one prefsPath() names. Two worlds made one after the other in a test share the
        // directory, which is how a restart is played out.
        auto world = std::make_unique<World>();
        world->service<engine::DataDirectory>().setPath(dir.path() + "/data");
        return world;
    }
    std::string prefsPath() const { return dir.path() + "/data/" + PreferenceStore::kFileName; }

    ScratchDir dir;
};

TEST_F(PreferenceStoreTest, ValuesSurviveARestartOfTheStore) {
    // The NUL is appended as a char because a plain literal converted to std::string would end
    // there. The quote, backslash, newline and tab all need escaping in JSON.
    const std::string oddKey = std::string("we\"ird\\key\n\t{}") + '\0' + "end";
    // Not valid UTF-8: 0xE9 opens a three-byte sequence but a space follows, and 0xFF never occurs
    // in UTF-8. The store has to keep such bytes exactly, both as a value and as a key.
    const std::string notUtf8 = "caf\xe9 \xff";
    {
        // No frame runs in this block, so the values can reach the file only as the world is
        // destroyed at its end.
        auto world = makeWorld();
        auto& prefs = world->service<PreferenceStore>();
        prefs.setInt("lastBike", 3);
        // The smallest 32-bit int, written as a subtraction because 2147483648 doesn't fit an int
        // literal.
        prefs.setInt("Badge0", -2147483647 - 1);
        prefs.setString("Name", "Officer \"K\" \u00e9\u4e2d");
        prefs.setString(oddKey, notUtf8);
        prefs.setInt(notUtf8, 7);
        prefs.setString("", "empty key");
    }
    auto world = makeWorld();
    auto& prefs = world->service<PreferenceStore>();
    EXPECT_EQ(prefs.getInt("lastBike", 1), 3);
    EXPECT_EQ(prefs.getInt("Badge0", 0), -2147483647 - 1);
    EXPECT_EQ(prefs.getString("Name", "Deridi"), "Officer \"K\" \u00e9\u4e2d");
    EXPECT_EQ(prefs.getString(oddKey, ""), notUtf8);
    EXPECT_EQ(prefs.getInt(notUtf8, 0), 7);
    EXPECT_EQ(prefs.getString("", ""), "empty key");
    EXPECT_EQ(prefs.size(), 6u);
}

TEST_F(PreferenceStoreTest, ChangesAreWrittenAtTheEndOfTheFrameWithoutAFlush) {
    auto world = makeWorld();
    auto& prefs = world->service<PreferenceStore>();
    prefs.setInt("ModeUnlock", 1);
    EXPECT_FALSE(std::filesystem::exists(prefsPath()));
    world->runFrames(1);
    EXPECT_FALSE(prefs.isDirty());
    // A second store reading the same file sees the value while the first is still running.
    World other;
    // Built directly on the path with a World of its own, so it shares no memory with the first
    // store and can only know what is in the file.
    PreferenceStore reader(other, prefsPath());
    EXPECT_EQ(reader.getInt("ModeUnlock", 0), 1);
}

TEST_F(PreferenceStoreTest, AnAbsentKeyReadsTheDefaultAndIsNotCreated) {
    auto world = makeWorld();
    auto& prefs = world->service<PreferenceStore>();
    EXPECT_EQ(prefs.getInt("RATING_RESPONSE", 2), 2);
    EXPECT_EQ(prefs.getString("Name", "Deridi"), "Deridi");
    EXPECT_FALSE(prefs.hasKey("RATING_RESPONSE"));
    EXPECT_FALSE(prefs.hasKey("Name"));
    // Frames are where changes get written, so a file still absent after two of them shows that
    // reading defaults didn't mark the store as changed.
    world->runFrames(2);
    EXPECT_FALSE(std::filesystem::exists(prefsPath()));
}

TEST_F(PreferenceStoreTest, AKeyHoldsOneValueAndAReadOfTheOtherTypeGetsTheDefault) {
    auto world = makeWorld();
    auto& prefs = world->service<PreferenceStore>();
    prefs.setInt("x", 5);
    // The int 5 isn't turned into "5". Setting a string under the same key then replaces the int,
    // after which the int read falls back to its default.
    EXPECT_EQ(prefs.getString("x", "none"), "none");
    prefs.setString("x", "five");
    EXPECT_EQ(prefs.getInt("x", -1), -1);
    EXPECT_EQ(prefs.getString("x", ""), "five");
    prefs.deleteKey("x");
    EXPECT_FALSE(prefs.hasKey("x"));
}

TEST_F(PreferenceStoreTest, AFailedWriteKeepsTheOldFileAndTheValuesAreWrittenOnALaterFrame) {
    auto world = makeWorld();
    auto& prefs = world->service<PreferenceStore>();
    // One good write first, so that each stage below has an old file to preserve.
    prefs.setInt("lastGun", 2);
    world->runFrames(1);

    // Every stage at which a write can fail: the old file stays byte for byte.
    for (auto stage : {AtomicFile::Stage::Open, AtomicFile::Stage::Write, AtomicFile::Stage::Flush,
                       AtomicFile::Stage::Rename}) {
        SCOPED_TRACE(static_cast<int>(stage));
        const std::string before = readFile(prefsPath());
        LogCapture log;
        AtomicFile::setFaultHook([stage](AtomicFile::Stage s) { return s == stage; });
        // The value depends on the stage, so the check at the end of a pass can't be met by what
        // an earlier pass wrote.
        prefs.setInt("lastGun", 4 + static_cast<int>(stage));
        world->runFrames(3);
        EXPECT_TRUE(prefs.isDirty());
        EXPECT_TRUE(prefs.isWriteFailing());
        EXPECT_FALSE(prefs.lastWriteError().empty());
        EXPECT_EQ(readFile(prefsPath()), before);
        ASSERT_FALSE(log.errors().empty());
        EXPECT_NE(log.errors().front().find(prefsPath()), std::string::npos);
        // Nothing but the preferences file may remain, so a failed write has to clear away its
        // temporary file.
        EXPECT_EQ(filesIn(dir.path() + "/data"), std::vector<std::string>{PreferenceStore::kFileName});

        AtomicFile::setFaultHook({});
        world->runFrames(8);  // the retry waits a few frames while failures last
        EXPECT_FALSE(prefs.isDirty());
        EXPECT_FALSE(prefs.isWriteFailing());
        EXPECT_TRUE(prefs.lastWriteError().empty());
        World other;
        EXPECT_EQ(PreferenceStore(other, prefsPath()).getInt("lastGun", 0), 4 + static_cast<int>(stage));
        EXPECT_TRUE(log.contains("failed attempts"));
    }
}

TEST_F(PreferenceStoreTest, ALastingFailureIsNotLoggedEveryFrame) {
    auto world = makeWorld();
    auto& prefs = world->service<PreferenceStore>();
    int attempts = 0;
    AtomicFile::setFaultHook([&](AtomicFile::Stage s) {
        // Counted at Open alone, so that one write attempt adds one however many stages ask the
        // hook.
        if (s == AtomicFile::Stage::Open) ++attempts;
        return true;
    });
    LogCapture log;
    prefs.setInt("a", 1);
    world->runFrames(600);
    // An attempt on every frame would make about 600. Fewer than 40 means tries are on average
    // more than 15 frames apart, while more than 5 shows the store hasn't given up.
    EXPECT_GT(attempts, 5);
    EXPECT_LT(attempts, 40);
    EXPECT_LE(log.errors().size(), 6u);
}

TEST_F(PreferenceStoreTest, TheDestructorWritesPendingValues) {
    {
        auto world = makeWorld();
        world->service<PreferenceStore>().setString("Name", "Rook");
    }
    World other;
    EXPECT_EQ(PreferenceStore(other, prefsPath()).getString("Name", "Deridi"), "Rook");
}

struct BadFile {
    // Also the test's name suffix, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest requires.
    const char* what;
    std::string text;
    const char* problem;  // part of the logged error
};

class PreferenceStoreBadFileTest : public PreferenceStoreTest,
                                   public ::testing::WithParamInterface<BadFile> {};

TEST_P(PreferenceStoreBadFileTest, AMalformedFileIsMovedAsideAndTheStoreStartsEmpty) {
    // An ofstream doesn't create missing directories, so without this the bad file would silently
    // not be written.
    std::filesystem::create_directories(dir.path() + "/data");
    writeFile(prefsPath(), GetParam().text);
    LogCapture log;
    auto world = makeWorld();
    auto& prefs = world->service<PreferenceStore>();
    EXPECT_EQ(prefs.size(), 0u);
    EXPECT_EQ(prefs.getInt("lastBike", 1), 1);
    // An ASSERT, because the next lines index the first error and would read past the end of an
    // empty list.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find(prefsPath()), std::string::npos) << log.errors()[0];
    EXPECT_NE(log.errors()[0].find(GetParam().problem), std::string::npos) << log.errors()[0];
    // Never deleted: the bad bytes are kept beside the new file.
    const std::string aside = prefsPath() + ".bad";
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(readFile(aside), GetParam().text);
    prefs.setInt("lastBike", 2);
    // This frame writes a good file at the original path, and the check after it shows that the
    // write leaves the copy set aside alone.
    world->runFrames(1);
    EXPECT_EQ(readFile(aside), GetParam().text);
    World other;
    EXPECT_EQ(PreferenceStore(other, prefsPath()).getInt("lastBike", 1), 2);
}

// Stops right after "entries":, so each case supplies the array and the closing brace, or leaves
// them out as Truncated does.
const std::string kHead = R"({"format":"PatrolCity preferences","version":1,"entries":)";

// Each problem is text that the logged error must contain. IntTooBig holds 2147483648, one more
// than the largest 32-bit int, and 1.5 is refused with the same message because it isn't whole. A
// key given twice rejects the file instead of letting the later value win.
INSTANTIATE_TEST_SUITE_P(
    Files, PreferenceStoreBadFileTest,
    ::testing::Values(BadFile{"Empty", "", "parse"},
                      BadFile{"Truncated", kHead + R"([{"key":"a","int":1)", "parse"},
                      BadFile{"NotAnObject", "[1,2]", "top level"},
                      BadFile{"WrongFormat", R"({"format":"x","version":1,"entries":[]})", "format"},
                      BadFile{"FutureVersion",
                              R"({"format":"PatrolCity preferences","version":2,"entries":[]})", "version"},
                      BadFile{"IntTooBig", kHead + R"([{"key":"a","int":2147483648}]})", "32-bit"},
                      BadFile{"FloatValue", kHead + R"([{"key":"a","int":1.5}]})", "32-bit"},
                      BadFile{"NoValue", kHead + R"([{"key":"a"}]})", "exactly one"},
                      BadFile{"TwoValues", kHead + R"([{"key":"a","int":1,"string":"b"}]})", "exactly one"},
                      BadFile{"DuplicateKey", kHead + R"([{"key":"a","int":1},{"key":"a","int":2}]})",
                              "twice"},
                      BadFile{"BadHex", kHead + R"([{"keyHex":"zz","int":1}]})", "hex"},
                      BadFile{"KeyNotString", kHead + R"([{"key":5,"int":1}]})", "not a string"}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(PreferenceStoreTest, AnUnreadableFileIsMovedAside) {
    // A directory where the file should be cannot be read as one.
    std::filesystem::create_directories(prefsPath());
    LogCapture log;
    auto world = makeWorld();
    EXPECT_EQ(world->service<PreferenceStore>().size(), 0u);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find(prefsPath()), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(prefsPath() + ".bad"));
}

TEST_F(PreferenceStoreTest, AFifoInPlaceOfTheFileIsMovedAsideWithoutWaitingOnIt) {
    std::filesystem::create_directories(dir.path() + "/data");
    ASSERT_EQ(::mkfifo(prefsPath().c_str(), 0600), 0);
    LogCapture log;
    auto world = makeWorld();  // a blocking open would wait here for a writer forever
    EXPECT_EQ(world->service<PreferenceStore>().size(), 0u);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("is not a regular file"), std::string::npos) << log.errors()[0];
    // Still a FIFO under its new name: the entry itself was moved, not its contents copied.
    EXPECT_TRUE(std::filesystem::is_fifo(prefsPath() + ".bad"));
}

TEST_F(PreferenceStoreTest, WritesKilledBeforeTheirRenameAreClearedAtTheNextStart) {
    std::filesystem::create_directories(dir.path() + "/data");
    // mkstemp fills in six characters, so a1B2c3 and Zz9999 match and are removed whether half
    // written or empty. "kept" has four, and other.json belongs to another file, so both stay.
    writeFile(prefsPath() + ".tmp-a1B2c3", "{\"half");
    writeFile(prefsPath() + ".tmp-Zz9999", "");
    writeFile(prefsPath() + ".tmp-kept", "not one of ours: the suffix is not mkstemp's");
    writeFile(dir.path() + "/data/other.json.tmp-a1B2c3", "another file's");
    LogCapture log;
    auto world = makeWorld();
    // A pending change makes the store write, which is why prefs.json itself appears in the list
    // below.
    world->service<PreferenceStore>().setInt("k", 1);
    world->tick(1.0f / 60.0f);
    EXPECT_TRUE(log.contains("Removed 2 unfinished write(s) of " + prefsPath()));
    EXPECT_EQ(filesIn(dir.path() + "/data"),
              (std::vector<std::string>{"other.json.tmp-a1B2c3", "prefs.json", "prefs.json.tmp-kept"}));
}

}  // namespace
