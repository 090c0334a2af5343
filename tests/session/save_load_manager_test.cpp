/*
 * Runs SaveLoadManager against real files: GameData is the main file and GameData.bak the one
 * before it. A save first keeps the old main file as the backup, then writes the new one through a
 * temporary file and a rename. A load takes the main file, falls back to the backup, and renames a
 * file it cannot decode instead of deleting it. Progress that could not be written stays in memory
 * and LoadData returns it, so a test that asks what is on disk uses loadFrom or readFile.
 */
#include "session/save_load_manager.hpp"

#include <gtest/gtest.h>

#include "../support/log_capture.hpp"
#include "save_fixture.hpp"
#include "session/game_data_codec.hpp"
#include "session/save_health.hpp"

namespace {

using engine::AtomicFile;
namespace fs = std::filesystem;
using patrol::GameData;
using patrol::SaveLoadManager;
using testing_support::LogCapture;

class SaveLoadManagerTest : public save_test::SaveFixture {
protected:
    static GameData withCoins(int coins) {
        GameData d = GameData::defaultRecord();
        d.coins = coins;
        return d;
    }
    // Gives -1 for no data, which keeps that case apart from a record with 0 coins. The value may
    // come from progress held in memory as well as from the disk.
    int loadedCoins() {
        const auto d = SaveLoadManager::LoadData();
        return d ? d->coins : -1;
    }
};

TEST_F(SaveLoadManagerTest, MissingFileLogsNoDataFileSavedAndLoadsNone) {
    LogCapture log;
    EXPECT_FALSE(SaveLoadManager::LoadData().has_value());
    EXPECT_TRUE(log.contains("No Data File Saved"));
    EXPECT_EQ(SaveLoadManager::dataPath(), (root / "Data").string());
}

TEST_F(SaveLoadManagerTest, DefaultDataCreatesTheDirectoryOnceAndNeverOverwrites) {
    LogCapture log;
    SaveLoadManager::SaveDefualtData(withCoins(5));
    EXPECT_TRUE(log.contains("Data Saved"));
    EXPECT_EQ(loadedCoins(), 5);
    // Cleared so that the first call's message cannot be taken for one from the second.
    log.clear();
    SaveLoadManager::SaveDefualtData(withCoins(9));
    EXPECT_FALSE(log.contains("Data Saved"));
    EXPECT_EQ(loadedCoins(), 5);
}

// The player is told to make the folder writable: once they have, the progress held since the
// start must reach the disk, the folder included, with no restart.
TEST_F(SaveLoadManagerTest, AFolderBlockedAtStartAndFreedLaterGetsTheHeldProgress) {
    LogCapture log;
    const fs::path parent = root / "blocked";
    fs::create_directories(root);
    // A plain file where a folder is needed makes creating the folders below it fail.
    writeAll(parent, "not a folder");
    world.service<engine::DataDirectory>().setPath((parent / "PatrolCity").string());
    SaveLoadManager::SaveDefualtData(withCoins(5));
    patrol::SaveHealth& health = world.service<patrol::SaveHealth>();
    // The failed write shows up here, with the 5 coins waiting in memory for a retry.
    ASSERT_TRUE(health.hasUnsavedProgress());
    EXPECT_FALSE(health.retry());  // still blocked

    fs::remove(parent);
    EXPECT_TRUE(health.retry());
    EXPECT_FALSE(health.hasUnsavedProgress());
    EXPECT_TRUE(fs::is_regular_file(parent / "PatrolCity" / "Data" / "GameData"));
    EXPECT_EQ(loadedCoins(), 5);
    EXPECT_TRUE(log.contains("Progress held in memory was saved"));
}

// A write killed before its rename leaves its temporary file; the next start clears them, and
// only them.
TEST_F(SaveLoadManagerTest, TheStartClearsTheTemporaryFilesOfKilledWrites) {
    fs::create_directories(dataDir());
    // The first two names are a save file's name, .tmp- and six characters, and are cleared. The
    // third has only five characters after the dash and the fourth belongs to another file, so
    // both stay. None of them counts as a save, so the default record is still written.
    for (const char* name :
         {"GameData.tmp-a1B2c3", "GameData.bak.tmp-Zz9900", "GameData.tmp-short", "Notes.tmp-a1B2c3"})
        writeAll(dataDir() / name, "partial");
    SaveLoadManager::SaveDefualtData(withCoins(3));
    EXPECT_EQ(filesInDataDir(),
              (std::vector<std::string>{"GameData", "GameData.tmp-short", "Notes.tmp-a1B2c3"}));
    EXPECT_EQ(loadedCoins(), 3);
}

TEST_F(SaveLoadManagerTest, LoadModifySaveKeepsThePreviousFileAsBackup) {
    SaveLoadManager::SaveDefualtData(GameData::defaultRecord());
    auto data = SaveLoadManager::LoadData();
    ASSERT_TRUE(data);
    data->coins += 500;
    (*data->chapters)[2]->unlockLevels = 4;
    ASSERT_TRUE(SaveLoadManager::SaveDate(*data));
    EXPECT_EQ(SaveLoadManager::LoadData(), data);
    // Read directly, because LoadData would give the main file. The backup must hold the record as
    // it was before the 500 coins and the level change.
    const auto backup = SaveLoadManager::readFile(backupFile().string(), nullptr);
    ASSERT_TRUE(backup);
    EXPECT_EQ(*backup, GameData::defaultRecord());
    EXPECT_EQ(filesInDataDir(), (std::vector<std::string>{"GameData", "GameData.bak"}));
}

struct Interruption {
    const char* name;
    AtomicFile::Stage stage;
    int write;       // 1: keeping the backup, 2: writing the new file
    int coinsAfter;  // what the next load finds
};

// Joins the save fixture with a parameter, so each case sets up its own files and breaks one stage
// of one write.
class InterruptedSave : public SaveLoadManagerTest, public ::testing::WithParamInterface<Interruption> {};

TEST_P(InterruptedSave, LeavesALoadableFileWithTheLastCompleteProgress) {
    const Interruption& c = GetParam();
    SaveLoadManager::SaveDefualtData(withCoins(100));
    ASSERT_TRUE(SaveLoadManager::SaveDate(withCoins(200)));
    int writes = 0;
    // Every write begins with Open, so counting Opens tells which write is under way, and
    // returning true makes the stage fail. For the case Flush with write 2, the backup's Open sets
    // the count to 1 and its stages pass; the new file's Open sets it to 2 and its Flush then
    // fails.
    AtomicFile::setFaultHook([&](AtomicFile::Stage s) {
        if (s == AtomicFile::Stage::Open) ++writes;
        return writes == c.write && s == c.stage;
    });
    LogCapture log;
    EXPECT_FALSE(SaveLoadManager::SaveDate(withCoins(300)));
    // The hook is static and refers to the local counter, so it must be gone before the test ends
    // and before other writes are made.
    AtomicFile::setFaultHook({});
    EXPECT_FALSE(log.errors().empty());
    // Goes to the disk, past the 300 coins held in memory.
    const auto onDisk = SaveLoadManager::loadFrom(saveFile().string());
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->coins, c.coinsAfter);
    // The game itself goes on with the progress it could not save, held in memory.
    EXPECT_EQ(loadedCoins(), 300);
    // No temporary file is left behind, and the backup is still a good file.
    for (const auto& name : filesInDataDir())
        EXPECT_TRUE(name == "GameData" || name == "GameData.bak") << name;
    EXPECT_TRUE(SaveLoadManager::readFile(backupFile().string(), nullptr).has_value());
}

// Eight cases leave 200, since the main file changes only with the rename of the second write. In
// the last one that rename is done, so 300 is on disk although SaveDate returns false.
INSTANTIATE_TEST_SUITE_P(AtEveryStage, InterruptedSave,
                         ::testing::Values(Interruption{"BackupOpen", AtomicFile::Stage::Open, 1, 200},
                                           Interruption{"BackupWrite", AtomicFile::Stage::Write, 1, 200},
                                           Interruption{"BackupFlush", AtomicFile::Stage::Flush, 1, 200},
                                           Interruption{"BackupRename", AtomicFile::Stage::Rename, 1, 200},
                                           Interruption{"Open", AtomicFile::Stage::Open, 2, 200},
                                           Interruption{"Write", AtomicFile::Stage::Write, 2, 200},
                                           Interruption{"Flush", AtomicFile::Stage::Flush, 2, 200},
                                           Interruption{"Rename", AtomicFile::Stage::Rename, 2, 200},
                                           // The new file is in place; only its durability is in doubt.
                                           Interruption{"DirectoryFlush", AtomicFile::Stage::DirectoryFlush,
                                                        2, 300}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SaveLoadManagerTest, AnUnreadableFileIsMovedAsideAndTheBackupIsUsed) {
    SaveLoadManager::SaveDefualtData(withCoins(100));
    ASSERT_TRUE(SaveLoadManager::SaveDate(withCoins(200)));
    // The cut falls inside a member type name: the second PlayerBike[] starts at byte 294 and
    // needs 13 bytes with its length, but only 6 are left. The error names the start of that
    // string, so a change to the layout before it moves the expected offset.
    const std::string garbage = readAll(saveFile()).substr(0, 300);  // a torn file
    writeAll(saveFile(), garbage);
    LogCapture log;
    EXPECT_EQ(loadedCoins(), 100);
    EXPECT_TRUE(log.contains("is unreadable: at byte 294: truncated"))
        << ::testing::PrintToString(log.errors());
    EXPECT_TRUE(log.contains("GameData.unreadable"));
    EXPECT_EQ(readAll(dataDir() / "GameData.unreadable"), garbage);
    // The backup took the main file's place, so the next load is a normal one.
    log.clear();
    EXPECT_EQ(loadedCoins(), 100);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(SaveLoadManagerTest, AFileOfAnotherClassIsNotAGameDataAndIsSetAsideToo) {
    SaveLoadManager::SaveDefualtData(withCoins(100));
    ASSERT_TRUE(SaveLoadManager::SaveDate(withCoins(200)));
    std::string other = readAll(saveFile());
    // The first match is the root's class name. The new name also has 8 characters, so the length
    // prefix still fits and the stream stays well formed; the class check alone refuses it.
    other.replace(other.find("GameData"), 8, "GameDatX");
    writeAll(saveFile(), other);
    LogCapture log;
    EXPECT_EQ(loadedCoins(), 100);
    EXPECT_TRUE(log.contains("of class \"GameDatX\", not GameData"));
    EXPECT_EQ(readAll(dataDir() / "GameData.unreadable"), other);
}

TEST_F(SaveLoadManagerTest, WhenNothingIsUsableLoadReturnsNoneAndKeepsEveryFile) {
    SaveLoadManager::SaveDefualtData(withCoins(100));
    ASSERT_TRUE(SaveLoadManager::SaveDate(withCoins(200)));
    writeAll(saveFile(), "junk");
    writeAll(backupFile(), "more junk");
    LogCapture log;
    EXPECT_FALSE(SaveLoadManager::LoadData().has_value());
    // Both files were tried and renamed, so neither original name is left.
    EXPECT_EQ(filesInDataDir(), (std::vector<std::string>{"GameData.bak.unreadable", "GameData.unreadable"}));
    EXPECT_EQ(readAll(dataDir() / "GameData.bak.unreadable"), "more junk");
    // A second bad file never overwrites the first one kept aside.
    writeAll(saveFile(), "junk 2");
    EXPECT_FALSE(SaveLoadManager::LoadData().has_value());
    EXPECT_EQ(readAll(dataDir() / "GameData.unreadable.1"), "junk 2");
}

TEST_F(SaveLoadManagerTest, SavingOverAnUnreadableFileSetsItAsideAndKeepsTheGoodBackup) {
    SaveLoadManager::SaveDefualtData(withCoins(100));
    ASSERT_TRUE(SaveLoadManager::SaveDate(withCoins(200)));
    writeAll(saveFile(), "junk");
    // The main file is junk at this point, so it must not become the backup. It is set aside
    // instead, and the backup keeps the 100 coins of the first save.
    ASSERT_TRUE(SaveLoadManager::SaveDate(withCoins(300)));
    EXPECT_EQ(loadedCoins(), 300);
    EXPECT_EQ(SaveLoadManager::readFile(backupFile().string(), nullptr)->coins, 100);
    EXPECT_EQ(readAll(dataDir() / "GameData.unreadable"), "junk");
}

TEST_F(SaveLoadManagerTest, ALostMainFileIsRestoredFromItsBackupRatherThanStartingAfresh) {
    SaveLoadManager::SaveDefualtData(withCoins(100));
    ASSERT_TRUE(SaveLoadManager::SaveDate(withCoins(200)));
    std::filesystem::remove(saveFile());
    LogCapture log;
    // With no main file but a backup present, the default of 0 coins must not be written, or the
    // player would lose the 100.
    SaveLoadManager::SaveDefualtData(withCoins(0));
    EXPECT_FALSE(log.contains("Data Saved"));
    EXPECT_EQ(loadedCoins(), 100);
}

TEST_F(SaveLoadManagerTest, AFileLargerThanAnySaveIsRefusedWithoutReadingItAll) {
    std::filesystem::create_directories(dataDir());
    // One byte past the limit. The message looked for below tells a refusal by size from a
    // decoding error.
    writeAll(saveFile(), std::string(patrol::GameDataCodec::kMaxFileBytes + 1, '\0'));
    LogCapture log;
    EXPECT_FALSE(SaveLoadManager::LoadData().has_value());
    EXPECT_TRUE(log.contains("larger than"));
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "GameData.unreadable"));
}

}  // namespace
