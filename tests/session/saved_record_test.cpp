// The one load-modify-save of the record and the reloads around it: a change is made on the
// file's record and saved, a declined change writes nothing, and a file that cannot be read is
// never replaced by a record made up on the spot.
#include "session/saved_record.hpp"

#include <gtest/gtest.h>

#include "../support/log_capture.hpp"
#include "save_fixture.hpp"
#include "session/data_handler.hpp"
#include "session/save_health.hpp"
#include "session/save_load_manager.hpp"

namespace {

namespace fs = std::filesystem;
using engine::AtomicFile;
using patrol::DataHandler;
using patrol::GameData;
using patrol::SavedChange;
using patrol::SaveLoadManager;

// Files are compared by their content rather than by name, so a damaged save can still be found
// after it has been moved aside.
class SavedRecordTest : public save_test::SaveFixture {
protected:
    // The holder writes the default record as the save file when it is created.
    DataHandler& holder() {
        // A live holder is reused, so a test may call this repeatedly without adding a second
        // component.
        if (DataHandler* h = DataHandler::Instance()) return *h;
        return world.createObject("DataHandler").addComponent<DataHandler>();
    }
    void saveCoins(int coins) {
        GameData d = GameData::defaultRecord();
        d.coins = coins;
        // A fatal assertion returns only from this helper. The failure is reported, but the
        // calling test runs on.
        ASSERT_TRUE(SaveLoadManager::SaveDate(d));
    }
    // A torn save file with no good copy beside it.
    void tearSaveFile() {
        // The backup has to go as well: with a readable one left, the record would be recovered
        // from it and the file would not count as lost.
        std::filesystem::remove(backupFile());
        writeFile(saveFile(), kTorn);
    }
    static void writeFile(const fs::path& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // Every file of the data folder that holds exactly `bytes`.
    int filesHolding(const std::string& bytes) const {
        int n = 0;
        // The whole content must match, and the iterator does not descend into sub-folders, so a
        // copy kept in one would not be counted.
        for (const auto& e : fs::directory_iterator(dataDir())) n += readAll(e.path()) == bytes ? 1 : 0;
        return n;
    }
    static inline const std::string kTorn = "not a save file";
};

TEST_F(SavedRecordTest, AChangeIsMadeOnTheFilesRecordAndSaved) {
    DataHandler& h = holder();
    saveCoins(700);
    // With 700 in the file and 5 in memory, the expected 800 can only come from the file; building
    // on the memory copy would give 105.
    h.Data->coins = 5;  // the copy in memory is older than the file
    const SavedChange r = patrol::modifySaved([](GameData& d) {
        d.coins += 100;
        return true;
    });
    EXPECT_EQ(r, SavedChange::Saved);
    EXPECT_TRUE(patrol::changeMade(r));
    EXPECT_EQ(SaveLoadManager::LoadData()->coins, 800);
    ASSERT_NE(patrol::savedInMemory(), nullptr);
    EXPECT_EQ(patrol::savedInMemory()->coins, 800);
}

TEST_F(SavedRecordTest, ADeclinedChangeWritesNothingAndLeavesTheRecordAsRead) {
    holder();
    saveCoins(700);
    const std::string before = readAll(saveFile());
    // Saving an unchanged 700 would pass the byte comparison, so the backup's write time serves as
    // a second sign that no save took place. The backup exists here because saveCoins replaced the
    // record the holder had written.
    const auto backupBefore = fs::last_write_time(backupFile());
    const SavedChange r = patrol::modifySaved([](GameData& d) {
        d.coins = 0;  // changed, then thought better of
        return false;
    });
    EXPECT_EQ(r, SavedChange::Declined);
    EXPECT_FALSE(patrol::changeMade(r));
    EXPECT_EQ(readAll(saveFile()), before);
    EXPECT_EQ(fs::last_write_time(backupFile()), backupBefore);
    ASSERT_NE(patrol::savedInMemory(), nullptr);
    // The callback had already set 0 before it declined, so 700 shows that its edit did not reach
    // the record in memory.
    EXPECT_EQ(patrol::savedInMemory()->coins, 700);
}

TEST_F(SavedRecordTest, AnUnreadableFileIsKeptAndNoChangeIsMadeOrSaved) {
    holder();
    tearSaveFile();
    testing_support::LogCapture log;
    // Set inside the callback, this tells whether the callback ran at all, which the returned
    // result alone does not prove.
    bool asked = false;
    const SavedChange r = patrol::modifySaved([&asked](GameData& d) {
        asked = true;
        d.coins = 500;
        return true;
    });
    EXPECT_EQ(r, SavedChange::NoRecord);
    EXPECT_FALSE(asked) << "no change is made on a record that could not be read";
    // The search goes by content because the torn bytes are no longer found under the save file's
    // own name.
    EXPECT_EQ(filesHolding(kTorn), 1) << "the damaged file is kept";
    EXPECT_FALSE(fs::exists(saveFile())) << "no new record takes its place";
    EXPECT_EQ(patrol::savedInMemory(), nullptr);
    EXPECT_FALSE(log.errors().empty());
}

TEST_F(SavedRecordTest, AnUnreadableFileWithAGoodCopyIsChangedOnTheCopy) {
    holder();
    saveCoins(300);
    saveCoins(400);  // 300 is now the backup
    writeFile(saveFile(), kTorn);
    const SavedChange r = patrol::modifySaved([](GameData& d) {
        d.coins += 1;
        return true;
    });
    EXPECT_EQ(r, SavedChange::Saved);
    // The torn bytes replaced 400, which leaves the backup's 300 as the newest readable record:
    // 300 + 1 = 301.
    EXPECT_EQ(SaveLoadManager::LoadData()->coins, 301);
    EXPECT_EQ(filesHolding(kTorn), 1);
}

TEST_F(SavedRecordTest, AFailedWriteIsHeldAndTheNextChangeBuildsOnIt) {
    holder();
    saveCoins(100);
    // Returning true for the Rename stage makes the write fail there, while the other stages go
    // ahead.
    AtomicFile::setFaultHook([](AtomicFile::Stage s) { return s == AtomicFile::Stage::Rename; });
    const auto addTen = [](GameData& d) {
        d.coins += 10;
        return true;
    };
    EXPECT_EQ(patrol::modifySaved(addTen), SavedChange::HeldInMemory);
    EXPECT_EQ(patrol::modifySaved(addTen), SavedChange::HeldInMemory);
    // An empty hook ends the fault. The hook belongs to the AtomicFile class and not to one file,
    // so it stays in force until it is replaced.
    AtomicFile::setFaultHook({});
    EXPECT_EQ(patrol::modifySaved(addTen), SavedChange::Saved);
    // The record is read back by its path. The file held 100, the two held changes brought the
    // record to 110 and then 120, and the third saved 130; had the held ones been lost, it would
    // be 110.
    EXPECT_EQ(SaveLoadManager::loadFrom(saveFile().string())->coins, 130);
}

TEST_F(SavedRecordTest, WithoutAHolderNothingIsChangedOrRead) {
    bool asked = false;
    // The assignment also yields true, so the callback would both note that it ran and ask for a
    // save.
    EXPECT_EQ(patrol::modifySaved([&asked](GameData&) { return asked = true; }), SavedChange::NoRecord);
    EXPECT_FALSE(asked);
    EXPECT_EQ(patrol::reloadSaved(), nullptr);
    EXPECT_EQ(patrol::reloadSavedOrStartNew(), nullptr);
    EXPECT_FALSE(fs::exists(saveFile()));
}

TEST_F(SavedRecordTest, OnlyTheFirstScenesReloadStartsANewRecordAndNeverOverTheDamagedFile) {
    holder();
    tearSaveFile();
    // This first reload already moves the torn file away, so the later call starts with nothing at
    // the save path.
    EXPECT_EQ(patrol::reloadSaved(), nullptr);
    EXPECT_FALSE(fs::exists(saveFile())) << "a plain reload makes nothing up";
    // The capture is created after the plain reload, so the message checked below belongs to the
    // call that starts a new record.
    testing_support::LogCapture log;
    const GameData* started = patrol::reloadSavedOrStartNew();
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(*started, GameData::defaultRecord());
    EXPECT_EQ(SaveLoadManager::LoadData(), GameData::defaultRecord());
    EXPECT_EQ(filesHolding(kTorn), 1) << "the damaged file is still kept aside";
    EXPECT_TRUE(log.contains("No usable save file is left; a new record is started"));
}

TEST_F(SavedRecordTest, LoadSavedReadsTheFileWithOrWithoutAHolder) {
    // No holder exists yet to write the first record, so the test writes one itself before saving
    // 42 over it.
    SaveLoadManager::SaveDefualtData(GameData::defaultRecord());
    saveCoins(42);
    ASSERT_TRUE(patrol::loadSaved());
    EXPECT_EQ(patrol::loadSaved()->coins, 42);
    DataHandler& h = holder();
    // The value 1 exists only in memory; finding 42 there afterwards shows that loadSaved
    // refreshed the holder and did not just return a copy.
    h.Data->coins = 1;
    EXPECT_EQ(patrol::loadSaved()->coins, 42);
    EXPECT_EQ(h.Data->coins, 42) << "the holder is reloaded too";
}

}  // namespace
