// Hostile files handed to the game in place of its own, through the loaders the game runs at
// start (the settings, every table, the clip table and clips, the preferences): each is refused
// with one line that names the file, at once, and never crashes, hangs or echoes raw bytes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <thread>

#include "platform/app/application.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/content/printable_text.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/preference_store.hpp"
#include "scenes/game_scenes.hpp"
#include "support/log_capture.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are. A file that can't be opened gives an empty string,
// which replaceIn then reports as text not found.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, so it is flushed and closed by the end of the statement and the file
// is complete for whoever reads it next.
void writeAll(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Replaces the first `from` in the file with `to`; the case is wrong if `from` is not there.
void replaceIn(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = readAll(path);
    const std::size_t at = text.find(from);
    // A fatal assertion leaves only this function, not the test that called it, so the caller has
    // to look for the failure itself.
    ASSERT_NE(at, std::string::npos) << from << " is not in " << path;
    writeAll(path, text.replace(at, from.size(), to));
}

// A copy of the shipped tables and settings; the sounds themselves are linked, not copied.
struct ContentCopy {
    testing_support::ScratchDir dir;
    // Builds the folder layout the loaders expect. The target folders come first, since copy_file
    // does not create them.
    ContentCopy() {
        const std::string from = PC_SOURCE_DIR "/content";
        fs::create_directories(dir.path() + "/levels");
        fs::create_directories(dir.path() + "/audio");
        for (const auto& e : fs::directory_iterator(from + "/levels"))
            fs::copy_file(e.path(), dir.path() + "/levels/" + e.path().filename().string());
        for (const char* f : {"settings.json", "shop.json", "guns.json", "audio/clips.json"})
            fs::copy_file(from + "/" + f, dir.path() + "/" + f);
        for (const auto& e : fs::directory_iterator(from + "/audio")) {
            // Only the subfolders are linked. A case must not write inside them, because the write
            // would go through the link to the shipped sounds.
            if (e.is_directory())
                fs::create_directory_symlink(e.path(), dir.path() + "/audio/" + e.path().filename().string());
        }
    }
    // Joins the path in the same way as the loaders' content folder is passed in, so the result
    // can be searched for in their messages.
    std::string file(const std::string& name) const { return dir.path() + "/" + name; }
    void makeFifo(const std::string& name) const {
        // mkfifo fails if the name exists, so the copied file has to go first.
        fs::remove(file(name));
        ASSERT_EQ(::mkfifo(file(name).c_str(), 0600), 0);
    }
};

// What the game does with its content at start: the settings, then the tables and the clips.
std::string startGame(engine::World& world, const std::string& contentDir) {
    // Returns the first error, or an empty string when everything loads. The settings come first,
    // so a fault in a table shows up only if the settings are good.
    auto& app = world.service<engine::Application>();
    app.setContentDirectory(contentDir);
    if (std::string error = app.loadSettings(); !error.empty()) return error;
    return patrol::registerGameScenes(world, contentDir);
}

// Runs `load` and gives up after a few seconds; a load stuck opening a FIFO is then released by
// opening the FIFO's other end, so the test ends either way.
bool finishesInTime(const std::function<void()>& load, const std::string& fifo) {
    std::packaged_task<void()> task(load);
    // The future is taken before the task is moved into the thread; afterwards the local task no
    // longer holds the work.
    std::future<void> done = task.get_future();
    std::thread worker(std::move(task));
    const bool inTime = done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!inTime && !fifo.empty()) {
        // A reader blocked in open wakes up once a writer appears, and closing this end then gives
        // it the end of the file. O_NONBLOCK makes the open fail at once if nobody is reading, so
        // this thread can't get stuck in turn.
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    // The load works on variables of the caller by reference, so the thread has to be finished
    // before this returns. That also makes its results ready to read.
    worker.join();
    return inTime;
}

void expectOneCleanLine(const std::string& error, const std::string& file, const std::string& says) {
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_NE(error.find(says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // printableText changes whatever can't be shown as it is, so an unchanged message holds no raw
    // bytes. Valid UTF-8 such as an accented letter passes.
    EXPECT_EQ(engine::printableText(error), error) << "raw bytes in: " << error;
}

// One way to spoil the content: `spoil` changes the fresh copy, and `says` is a part of the
// message expected besides the path of `file`.
struct Hostile {
    const char* name;
    const char* file;  // under the content folder
    std::function<void(const ContentCopy&)> spoil;
    const char* says;
};

class HostileContent : public testing::TestWithParam<Hostile> {};

TEST_P(HostileContent, IsRefusedWithOneLineNamingTheFile) {
    const Hostile& h = GetParam();
    ContentCopy content;
    h.spoil(content);
    // If spoil did not find its text or could not make its FIFO, the content is not in the state
    // this case is about, and the load would prove nothing.
    if (testing::Test::HasFatalFailure()) return;
    const std::string path = content.file(h.file);
    std::string error;
    engine::World world;
    // The path is looked at after spoil has run, and is passed on only if it is now a FIFO, the
    // one kind of file that needs releasing from its other end.
    const bool inTime = finishesInTime([&] { error = startGame(world, content.dir.path()); },
                                       fs::is_fifo(path) ? path : std::string());
    ASSERT_TRUE(inTime) << "the load of " << h.file << " waited on it";
    expectOneCleanLine(error, path, h.says);
}

// A double ends near 1.8e308, so 1e999 and -1e400 are well-formed JSON numbers that can't be held.
// The replacements rely on the exact text of the shipped files, so an edit there, such as another
// price in the shop, means changing the case too.
const Hostile kHostile[] = {
    {"LevelNumberTooLarge", "levels/mode2.json",
     [](const ContentCopy& c) { replaceIn(c.file("levels/mode2.json"), "\"yaw\": 0", "\"yaw\": 1e999"); },
     "a number is out of range"},
    {"LevelNumberTooSmall", "levels/mode3.json",
     [](const ContentCopy& c) { replaceIn(c.file("levels/mode3.json"), "\"mode\": 3", "\"mode\": -1e400"); },
     "a number is out of range"},
    {"GunNumberTooLarge", "guns.json",
     [](const ContentCopy& c) { replaceIn(c.file("guns.json"), "\"damage\": 35", "\"damage\": 1e999"); },
     "a number is out of range"},
    {"ShopNumberTooSmall", "shop.json",
     [](const ContentCopy& c) {
         replaceIn(c.file("shop.json"), "\"texturePrice\": 2000", "\"texturePrice\": -1e400");
     },
     "a number is out of range"},
    {"SettingsNumberTooLarge", "settings.json",
     [](const ContentCopy& c) {
         // Adds a new member at the front of the object instead of changing a shipped value.
         replaceIn(c.file("settings.json"), "\"application\": {", "\"application\": {\"size\": 1e999, ");
     },
     "a number is out of range"},
    {"SettingsFifo", "settings.json", [](const ContentCopy& c) { c.makeFifo("settings.json"); },
     "not a regular file"},
    {"ClipTableFifo", "audio/clips.json", [](const ContentCopy& c) { c.makeFifo("audio/clips.json"); },
     "not a regular file"},
    {"LevelTableFifo", "levels/mode1.json", [](const ContentCopy& c) { c.makeFifo("levels/mode1.json"); },
     "not a regular file"},
    {"GunsDeleted", "guns.json", [](const ContentCopy& c) { fs::remove(c.file("guns.json")); },
     "No such file"},
    {"ShopDeleted", "shop.json", [](const ContentCopy& c) { fs::remove(c.file("shop.json")); },
     "No such file"},
    {"LevelTableDeleted", "levels/mode2.json",
     [](const ContentCopy& c) { fs::remove(c.file("levels/mode2.json")); }, "No such file"},
    {"AccentedGunKind", "guns.json",
     [](const ContentCopy& c) {
         // The doubled backslash puts the six characters of a JSON escape into the file. The
         // parser turns them into one letter, which the message then shows as the two UTF-8 bytes
         // c3 a9.
         replaceIn(c.file("guns.json"), "\"kind\": \"shooter\"", "\"kind\": \"sho\\u00e9ter\"");
     },
     "unknown gun kind 'sho\xc3\xa9ter'"},
    {"BadUtf8InATable", "shop.json",
     [](const ContentCopy& c) {
         // The byte ff can't occur in UTF-8, so the whole file is refused as JSON. The escape
         // sequence after it must not reach the message either.
         replaceIn(c.file("shop.json"), "\"texturePrice\"", "\"texture\xff\x1b[2JPrice\"");
     },
     "not valid JSON"},
    {"TooManyKillTargets", "levels/mode1.json",
     [](const ContentCopy& c) {
         std::string targets;
         // Writes "[0,0,1],[1,0,1],..." with the first number running from 0 to 9. At 8 characters
         // a point this comes to about 2.4 MB, which must be read and refused within the time
         // limit.
         for (int i = 0; i < 300000; ++i) targets += (i ? ",[" : "[") + std::to_string(i % 10) + ",0,1]";
         writeAll(c.file("levels/mode1.json"),
                  R"({"mode": 1, "levels": [{"name": "Crowd", "spawn": {"position": [0, 0, 0]},
                      "steps": [{"kind": "kills", "targets": [)" +
                      targets + "]}]}]}");
     },
     "holds 300000 points, more than the 64 allowed"},
    {"TooManyCheckpoints", "levels/mode1.json",
     [](const ContentCopy& c) {
         std::string points;
         // Built like the kill targets but longer, about 3.5 MB, and held to the higher limit for
         // checkpoints.
         for (int i = 0; i < 440000; ++i) points += (i ? ",[" : "[") + std::to_string(i % 10) + ",0,1]";
         writeAll(c.file("levels/mode1.json"),
                  R"({"mode": 1, "levels": [{"name": "Tour", "spawn": {"position": [0, 0, 0]},
                      "steps": [{"kind": "checkpoints", "points": [)" +
                      points + "]}]}]}");
     },
     "holds 440000 points, more than the 256 allowed"},
};

// The names become part of the test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, HostileContent, testing::ValuesIn(kHostile),
                         [](const testing::TestParamInfo<Hostile>& i) { return std::string(i.param.name); });

// A clip is read when first played, not at start: a FIFO in its place plays silent at once, and
// a symlink in the sound folder may not lend it a file from outside.
TEST(HostileClips, AFifoOrASymlinkOutOfTheFolderPlaysSilentWithoutWaiting) {
    ContentCopy content;
    const std::string audio = content.file("audio");
    ASSERT_EQ(::mkfifo((audio + "/stuck.ogg").c_str(), 0600), 0);
    fs::copy_file(PC_SOURCE_DIR "/content/audio/ui/click.ogg", content.file("outside.ogg"));
    // A relative link is resolved from the folder it lies in, so this one leads out of audio to
    // the copy placed beside it.
    fs::create_symlink("../outside.ogg", audio + "/escape.ogg");
    fs::copy_file(PC_SOURCE_DIR "/content/audio/ui/click.ogg", audio + "/inside.ogg");
    fs::create_symlink("inside.ogg", audio + "/alias.ogg");
    writeAll(audio + "/clips.json",
             R"({"clips": {"stuck": "stuck.ogg", "escape": "escape.ogg", "alias": "alias.ogg"}})");
    engine::World world;
    auto& clips = world.service<engine::ClipLibrary>();
    // Loading the table succeeds with the FIFO and the outside link already listed, because the
    // clips themselves are not opened yet.
    ASSERT_EQ(clips.load(audio + "/clips.json"), "");
    testing_support::LogCapture log;
    engine::AudioClipPtr stuck;
    ASSERT_TRUE(finishesInTime([&] { stuck = clips.clip("stuck"); }, audio + "/stuck.ogg"));
    // A clip that can't be read is still an object, with a length of zero, so it can be used
    // without a null check.
    EXPECT_FLOAT_EQ(stuck->length(), 0.0f);
    const engine::AudioClipPtr escape = clips.clip("escape");
    EXPECT_FLOAT_EQ(escape->length(), 0.0f);
    EXPECT_TRUE(log.contains("outside")) << "the symlink's clip played";
    EXPECT_GT(clips.clip("alias")->length(), 0.0f) << "a symlink inside the folder is fine";
}

TEST(HostilePreferences, AFifoInPlaceOfThePreferencesIsSetAsideWithoutWaiting) {
    testing_support::ScratchDir dir;
    const std::string path = dir.file("prefs.json");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    engine::World world;
    testing_support::LogCapture log;
    // Starts at 1 so that the 0 expected below can only come from the store.
    std::size_t size = 1;
    ASSERT_TRUE(finishesInTime([&] { size = engine::PreferenceStore(world, path).size(); }, path));
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(log.contains("not a regular file"));
}

TEST(HostilePreferences, AKeyOfRawBytesReachesTheLogEscaped) {
    // keyHex spells the key byte by byte: 1b 5b 32 4a is the escape character followed by "[2J",
    // and ff comes last. The extra field is there to draw a warning that quotes the key.
    testing_support::ScratchDir dir;
    const std::string path = dir.file("prefs.json");
    // "\x1b[2J" clears a terminal; "\xff" is no UTF-8 at all.
    writeAll(path, R"({"format": "PatrolCity preferences", "version": 1,
                       "entries": [{"keyHex": "1b5b324aff", "int": 1, "extra": 2}]})");
    engine::World world;
    testing_support::LogCapture log;
    { engine::PreferenceStore store(world, path); }
    // Asserted first, since the loop below would pass on a log without the warning.
    ASSERT_TRUE(log.contains("has unknown fields"));
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find('\x1b'), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find('\xff'), std::string::npos) << line.text;
    }
    // Only the bytes that can't be printed are escaped; "[2J" stays readable between them.
    EXPECT_TRUE(log.contains("\\x1b[2J\\xff"));
}

TEST(HostilePreferences, AnIntegerBeyondSixtyFourBitsIsNotReadAsMinusOne) {
    testing_support::ScratchDir dir;
    const std::string path = dir.file("prefs.json");
    // The number is 2^64 - 1, all 64 bits set, which would turn into -1 if it were forced into a
    // signed integer.
    writeAll(path, R"({"format": "PatrolCity preferences", "version": 1,
                       "entries": [{"key": "Coins", "int": 18446744073709551615}]})");
    engine::World world;
    testing_support::LogCapture log;
    engine::PreferenceStore store(world, path);
    // The entry is dropped, not stored with some other value, so the key counts as absent.
    EXPECT_FALSE(store.hasKey("Coins"));
    EXPECT_TRUE(log.contains("is not a 32-bit integer"));
}

}  // namespace
