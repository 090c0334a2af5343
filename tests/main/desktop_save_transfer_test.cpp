// The save moved out and in through the data folder: Export writes the save file's own bytes,
// Import takes a file only when it decodes as a save, keeps the progress in place otherwise, and
// the game goes on with the imported record at once.
#include "main/desktop_save_transfer.hpp"

#include <gtest/gtest.h>

#include "../session/save_fixture.hpp"
#include "../support/log_capture.hpp"
#include "platform/core/scene.hpp"
#include "session/data_handler.hpp"
#include "session/game_data_codec.hpp"
#include "session/save_load_manager.hpp"

namespace {

namespace fs = std::filesystem;
using patrol::DataHandler;
using patrol::GameData;
using patrol::GameDataCodec;

// What the transfer told its callback. The called flag keeps a callback that never came apart from
// one that reported a failure, since ok is false in both cases.
struct Answer {
    bool called = false;
    bool ok = false;
    std::string message;
};

class DesktopSaveTransferTest : public save_test::SaveFixture {
protected:
    // Brings up a scene with a live DataHandler, then puts the same record of 1500 coins both in
    // the save file and in the handler. A test can therefore tell whether an import changed the
    // file, the running game or both.
    DesktopSaveTransferTest() {
        world.registerScene(
            0, "First", [](engine::Scene& s) { s.createObject("DataHandler").addComponent<DataHandler>(); });
        world.loadSceneNow(0);
        world.runFrames(1);
        GameData start = GameData::defaultRecord();
        start.coins = 1500;
        patrol::SaveLoadManager::SaveDate(start);
        DataHandler::Instance()->Data = start;
        transfer.setPlatform(patrol::DesktopSaveTransfer::platform());
    }
    Answer run(bool import) {
        Answer a;
        // The callback writes to a local of this function through a reference, so it has to be
        // called before run returns. The tests rely on the transfer answering within the call.
        auto done = [&a](bool ok, const std::string& message) { a = {true, ok, message}; };
        if (import) {
            transfer.importSave(done);
        } else {
            transfer.exportSave(done);
        }
        return a;
    }
    // Puts a file where the import looks for it, creating the folder first because a fresh data
    // folder need not have one.
    void offer(const std::string& bytes) {
        fs::create_directories(root / "Import");
        writeAll(root / "Import" / "GameData", bytes);
    }
    // Reads the coins back from storage, not from the DataHandler. It throws if there is no save
    // to load, which fails the test.
    int savedCoins() { return patrol::SaveLoadManager::LoadData().value().coins; }
    engine::SaveTransfer transfer{world};
};

TEST_F(DesktopSaveTransferTest, ExportWritesTheSaveFilesOwnBytes) {
    const Answer a = run(false);
    ASSERT_TRUE(a.called);
    EXPECT_TRUE(a.ok) << a.message;
    const fs::path exported = root / "Export" / "GameData";
    EXPECT_NE(a.message.find(exported.string()), std::string::npos) << a.message;
    // Compared as raw bytes, so an export that decoded the save and encoded it anew with any
    // difference would fail.
    EXPECT_EQ(readAll(exported), readAll(saveFile()));
}

TEST_F(DesktopSaveTransferTest, WithNoSaveYetThereIsNothingToExport) {
    // The fixture has already saved once, so the file has to be taken away to get a game with
    // nothing to export.
    fs::remove(saveFile());
    const Answer a = run(false);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.message, "There is no saved progress to export yet.");
    EXPECT_FALSE(fs::exists(root / "Export" / "GameData"));
}

struct RefusedCase {
    const char* name;
    // Receives the bytes of the current save, so a case can damage a real one instead of inventing
    // its content.
    std::string (*bytes)(const std::string& save);  // what is offered, made from a good save
    const char* says;
};

// The shared fixture takes no parameter, so the parameter interface is added beside it instead of
// changing the base for the other tests.
class DesktopSaveImportRefused : public DesktopSaveTransferTest,
                                 public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(DesktopSaveImportRefused, TheFileIsRefusedAndTheProgressKept) {
    // Taken before the import so that the check afterwards can show the save was left alone to the
    // byte, not merely that it still loads.
    const std::string before = readAll(saveFile());
    offer(GetParam().bytes(before));
    testing_support::LogCapture log;
    const Answer a = run(true);
    ASSERT_TRUE(a.called);
    EXPECT_FALSE(a.ok);
    EXPECT_NE(a.message.find(GetParam().says), std::string::npos) << a.message;
    EXPECT_NE(a.message.find("your progress is as it was"), std::string::npos) << a.message;
    EXPECT_TRUE(log.contains("Save import refused: "));
    EXPECT_EQ(readAll(saveFile()), before);
    // The file and the running game are checked separately, because a refused import must not
    // reach the record in memory either.
    EXPECT_EQ(DataHandler::Instance()->Data->coins, 1500);
}

// Text, Empty and CutShort can be read but do not decode as a save. TooLarge adds the full size
// limit to a save that already has bytes, so it goes over the limit and is turned down with a
// different message, at reading.
INSTANTIATE_TEST_SUITE_P(
    Files, DesktopSaveImportRefused,
    ::testing::Values(
        RefusedCase{"Text",
                    [](const std::string&) { return std::string("these are not the bytes of a save"); },
                    "not a Patrol City save"},
        RefusedCase{"Empty", [](const std::string&) { return std::string(); }, "not a Patrol City save"},
        RefusedCase{"CutShort", [](const std::string& s) { return s.substr(0, s.size() / 2); },
                    "not a Patrol City save"},
        RefusedCase{"TooLarge",
                    [](const std::string& s) { return s + std::string(GameDataCodec::kMaxFileBytes, '\0'); },
                    "could not be read"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DesktopSaveTransferTest, WithNoFileInTheImportFolderItSaysWhereToPutOne) {
    const std::string before = readAll(saveFile());
    const Answer a = run(true);
    EXPECT_FALSE(a.ok);
    EXPECT_NE(a.message.find((root / "Import" / "GameData").string()), std::string::npos) << a.message;
    EXPECT_EQ(readAll(saveFile()), before);
}

TEST_F(DesktopSaveTransferTest, AGoodFileReplacesTheSaveKeepsTheOldOneAsBackupAndIsPlayedAtOnce) {
    const std::string before = readAll(saveFile());
    GameData other = GameData::defaultRecord();
    // Differs from the fixture's record in a plain number and in a value nested in the first
    // chapter, so an import that carried over only the top level would be noticed.
    other.coins = 4321;
    (*other.chapters)[0]->unlockLevels = 7;
    offer(GameDataCodec::encode(other));
    const Answer a = run(true);
    ASSERT_TRUE(a.ok) << a.message;
    EXPECT_EQ(a.message, "Progress imported.");
    EXPECT_EQ(savedCoins(), 4321);
    EXPECT_EQ((*patrol::SaveLoadManager::LoadData()->chapters)[0]->unlockLevels, 7);
    // No scene is loaded between the import and this check: the handler must already hold the new
    // record.
    EXPECT_EQ(DataHandler::Instance()->Data->coins, 4321);
    // The backup must hold the exact bytes that were in place before the import.
    EXPECT_EQ(readAll(backupFile()), before);
}

TEST_F(DesktopSaveTransferTest, AnExportedFileImportsBackAsTheSameProgress) {
    ASSERT_TRUE(run(false).ok);
    offer(readAll(root / "Export" / "GameData"));
    GameData changed = *DataHandler::Instance()->Data;
    // Moves the save away from the exported state. Without this the final 1500 would be there even
    // if the import had done nothing.
    changed.coins = 20;
    patrol::SaveLoadManager::SaveDate(changed);
    ASSERT_TRUE(run(true).ok);
    EXPECT_EQ(savedCoins(), 1500);
}

}  // namespace
