/*
 * Turns JSON tables of clip names into audio clips and checks both the good and the refused ones.
 * Three tests write a table, and sound files where needed, into the fixture's scratch folder, load
 * it and then ask the library by name; the last reads the real content table from a world of its
 * own. Loading reports problems of the table as a returned text, empty on success. A bad sound
 * file does not fail the load: it shows up when its clip is asked for, as a log line and a clip of
 * length zero.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../../support/log_capture.hpp"
#include "../../support/scratch_dir.hpp"
#include "audio_test_clips.hpp"
#include "platform/app/application.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/world.hpp"

namespace {

// Members are initialised in declaration order, so dir must stay above table and world above
// library, whose initialisers use them.
struct ClipLibraryFixture : ::testing::Test {
    testing_support::ScratchDir dir;
    engine::World world;
    engine::ClipLibrary& library = world.service<engine::ClipLibrary>();
    std::string table = dir.file("clips.json");

    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load reads it. Opening it again truncates the file, so one test can write many tables.
    void writeTable(const std::string& json) { std::ofstream(table) << json; }
};

TEST_F(ClipLibraryFixture, ANameGivesTheClipOfItsFileWithTheFilesLength) {
    ASSERT_EQ(audio_test::writeTone(dir.file("step.wav"), 200.0f, 0.75f), "");
    writeTable(R"({"clips": {"walkloop": "step.wav"}})");
    ASSERT_EQ(library.load(table), "");
    const engine::AudioClipPtr clip = library.clip("walkloop");
    EXPECT_EQ(clip->name(), "walkloop");
    // 0.75 s at 22050 Hz is 16537.5 samples, cut to 16537, which last 0.74998 s; hence the
    // tolerance.
    EXPECT_NEAR(clip->length(), 0.75f, 1e-3f);
    EXPECT_EQ(clip->file(), dir.path() + "/step.wav");
    EXPECT_EQ(library.clip("walkloop"), clip) << "one clip per name, so sources can compare clips";
}

TEST_F(ClipLibraryFixture, AMissingOrBrokenFileIsLoggedOnceAndPlaysSilent) {
    std::ofstream(dir.file("broken.ogg")) << "OggS but nothing after";
    writeTable(R"({"clips": {"gone": "gone.ogg", "broken": "broken.ogg"}})");
    ASSERT_EQ(library.load(table), "");
    testing_support::LogCapture log;
    // The second round would raise each count below to 2 if a failure were logged per request
    // instead of per name.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(library.clip("gone")->length(), 0.0f);
        EXPECT_FLOAT_EQ(library.clip("broken")->length(), 0.0f);
        EXPECT_FLOAT_EQ(library.clip("unknown")->length(), 0.0f);
    }
    EXPECT_EQ(log.count(dir.path() + "/gone.ogg: cannot be opened; the clip 'gone' plays silent"), 1);
    EXPECT_EQ(log.count(dir.path() +
                        "/broken.ogg: not a readable Ogg Vorbis stream; the clip 'broken' plays silent"),
              1);
    EXPECT_EQ(log.count("Audio clip 'unknown' is not in the clip table; it plays silent"), 1);
}

TEST_F(ClipLibraryFixture, ABadTableNamesTheFileTheEntryAndTheField) {
    struct Case {
        std::string json;
        std::string error;
    };
    // The 1100-letter case also breaks the 255-byte rule for a single name, so it fixes that the
    // whole length is reported first.
    const std::vector<Case> cases = {
        {"{", ": not valid JSON"},
        {"[]", ": expected an object"},
        {"{}", ".clips: missing"},
        {R"({"clips": ["a.ogg"]})", ".clips: expected an object of names and files"},
        {R"({"clips": {"": "a.ogg"}})", ".clips: a clip name is empty"},
        {R"({"clips": {"fireSound": 3}})", ".clips.fireSound: expected text"},
        {R"({"clips": {"fireSound": ""}})", ".clips.fireSound: is empty"},
        {R"({"clips": {"fireSound": "/etc/passwd.ogg"}})",
         ".clips.fireSound: must be relative to the table's folder"},
        {R"({"clips": {"fireSound": "../../secret.ogg"}})",
         ".clips.fireSound: must stay inside the table's folder"},
        {R"({"clips": {"fireSound": "weapons/../../x.ogg"}})",
         ".clips.fireSound: must stay inside the table's folder"},
        {R"({"clips": {"fireSound": "weapons\\pistol.ogg"}})",
         ".clips.fireSound: holds a character paths here never hold"},
        {R"({"clips": {"fireSound": "weapons/pistol.mp3"}})", ".clips.fireSound: must end in .ogg or .wav"},
        // Found by the fuzzer: a name no file system holds cannot even be looked up.
        {R"({"clips": {"fireSound": "weapons/)" + std::string(300, 'p') + R"(.ogg"}})",
         ".clips.fireSound: holds a name longer than 255 bytes"},
        {R"({"clips": {"fireSound": ")" + std::string(1100, 'p') + R"(.ogg"}})",
         ".clips.fireSound: is longer than 1024 bytes"},
    };
    // A good table goes in first, so each refusal below has something to leave untouched.
    ASSERT_EQ(audio_test::writeTone(dir.file("a.wav"), 300.0f, 0.1f), "");
    writeTable(R"({"clips": {"kept": "a.wav"}})");
    ASSERT_EQ(library.load(table), "");
    for (const Case& c : cases) {
        writeTable(c.json);
        const std::string error = library.load(table);
        // rfind with position 0 can match only at the start, so this is a prefix test: the message
        // may go on, for example with a parser's detail.
        EXPECT_EQ(error.rfind(table + c.error, 0), 0u) << c.json << " gave " << error;
        EXPECT_EQ(library.fileOf("kept"), dir.path() + "/a.wav")
            << "a refused table leaves the old one: " << c.json;
    }
}

TEST_F(ClipLibraryFixture, BeforeAnyLoadTheContentTableIsRead) {
    engine::World game;
    game.service<engine::Application>().setContentDirectory(PC_SOURCE_DIR "/content");
    EXPECT_GT(game.service<engine::ClipLibrary>().clip("siren")->length(), 2.0f);
}

}  // namespace
