/*
 * Covers the object that holds the player's record across scenes, and the upgrade of saves with
 * fewer chapters. DataHandler writes a default record on first run, survives scene loads, and
 * removes any second copy of itself. ChapterMigration::run then takes a holder, fills what the
 * saved file lacks from the holder's templates, and updates both file and holder. The tests write
 * saves directly through SaveLoadManager, so memory and disk can be made to differ on purpose.
 */
#include "session/data_handler.hpp"

#include <gtest/gtest.h>

#include "../support/log_capture.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "save_fixture.hpp"
#include "session/chapter_migration.hpp"
#include "session/save_load_manager.hpp"

namespace {

using patrol::ChapterMigration;
using patrol::Chapters;
using patrol::DataHandler;
using patrol::GameData;
using patrol::PlayerBike;
using patrol::SaveLoadManager;

class DataHandlerTest : public save_test::SaveFixture {
protected:
    DataHandlerTest() {
        // Scenes 0 and 1 both create a holder, so going from one to the other produces a second
        // copy. Scene 2 creates none, so a holder found there must have survived the load.
        auto holderScene = [](engine::Scene& s) {
            s.createObject("DataHandler").addComponent<DataHandler>();
        };
        world.registerScene(0, "First", holderScene);
        world.registerScene(1, "Menu & selections", holderScene);
        world.registerScene(2, "Gameplay", [](engine::Scene& s) { s.createObject("Nothing"); });
    }
};

TEST_F(DataHandlerTest, FirstRunCreatesTheDirectoryAndWritesTheDefaultRecord) {
    // The save directory must be absent, or the record found later would not prove a first run.
    ASSERT_FALSE(std::filesystem::exists(root));
    testing_support::LogCapture log;
    world.loadSceneNow(0);
    world.runFrames(1);
    EXPECT_TRUE(log.contains("Data Saved"));
    ASSERT_NE(DataHandler::Instance(), nullptr);
    EXPECT_EQ(SaveLoadManager::LoadData(), GameData::defaultRecord());
}

TEST_F(DataHandlerTest, TheHolderSurvivesSceneLoadsAndASecondCopyRemovesItself) {
    world.loadSceneNow(0);
    world.runFrames(1);
    DataHandler* first = DataHandler::Instance();
    ASSERT_NE(first, nullptr);
    // Changed in memory only and never saved, so finding 77 later shows that the same object kept
    // its data instead of reading it again.
    first->Data->coins = 77;
    // Tests as false once the object is destroyed, so it can be checked safely where a raw pointer
    // could not.
    engine::Ref<DataHandler> firstRef(first);

    world.loadScene(1);
    world.runFrames(2);
    EXPECT_TRUE(firstRef);
    EXPECT_EQ(DataHandler::Instance(), first);
    EXPECT_EQ(world.findObjectsOfType<DataHandler>().size(), 1u);
    EXPECT_EQ(DataHandler::Instance()->Data->coins, 77);

    world.loadScene(2);
    world.runFrames(1);
    EXPECT_EQ(DataHandler::Instance(), first);
}

TEST_F(DataHandlerTest, TheSecondCopyDoesNotOverwriteSavedProgress) {
    world.loadSceneNow(0);
    world.runFrames(1);
    GameData progress = GameData::defaultRecord();
    progress.coins = 1500;
    // Goes to disk behind the holder's back. If the second copy ran the first-run save before
    // removing itself, 1500 would be replaced by the default.
    ASSERT_TRUE(SaveLoadManager::SaveDate(progress));
    world.loadScene(1);
    world.runFrames(2);
    EXPECT_EQ(SaveLoadManager::LoadData()->coins, 1500);
}

// migrated is the expected outcome. trucksFromTemplate tells whether Trucks should equal the
// template or the old list, and is not looked at when nothing migrates.
struct MigrationCase {
    const char* name;
    int chapters;
    bool migrated;
    bool trucksFromTemplate;
};

// Uses WithParamInterface because the fixture already derives from ::testing::Test, and
// TestWithParam would bring in a second copy of that base.
class ChapterMigrationTest : public DataHandlerTest, public ::testing::WithParamInterface<MigrationCase> {};

TEST_P(ChapterMigrationTest, KeepsTheOldUnlockedLevelsAndTakesTheRestFromTheTemplates) {
    const MigrationCase& c = GetParam();
    world.loadSceneNow(0);
    world.runFrames(1);
    DataHandler& holder = *DataHandler::Instance();
    // Recognisable templates: every template chapter has 1 level and is locked but chapter 0.
    holder.tempTrucks = {PlayerBike{true}, PlayerBike{true}, PlayerBike{false}, PlayerBike{false},
                         PlayerBike{false}};
    holder.tempHele = {PlayerBike{true}, PlayerBike{false}, PlayerBike{false}, PlayerBike{false},
                       PlayerBike{true}};

    GameData old = GameData::defaultRecord();
    old.coins = 4321;
    old.chapters->clear();
    // Every old chapter is unlocked and has its own level count, so four chapters hold 3, 4, 5 and
    // 6. None equals the template's 1, which makes the source of each value visible.
    for (int i = 0; i < c.chapters; ++i) old.chapters->push_back(Chapters{true, 3 + i});
    // Four chapters go with a save lacking both vehicle lists, five with one lacking only Hele. In
    // the latter, truck 3 is unlocked although the template has it locked, so keeping and
    // replacing the list give different results.
    if (c.chapters == 4) {
        old.Trucks.reset();
        old.Hele.reset();
    } else if (c.chapters == 5) {
        old.Hele.reset();
        (*old.Trucks)[3] = PlayerBike{true};
    }
    ASSERT_TRUE(SaveLoadManager::SaveDate(old));
    // Taken after saving and before migrating, as the reference for the case where the file must
    // stay byte for byte the same.
    const std::string before = readAll(saveFile());

    const auto outcome = ChapterMigration::run(holder);
    const auto after = SaveLoadManager::LoadData();
    ASSERT_TRUE(after);
    // The holder must match the file whether or not anything migrated, since the loaded record
    // goes into memory either way.
    EXPECT_EQ(holder.Data, after);
    if (!c.migrated) {
        EXPECT_EQ(outcome, ChapterMigration::Outcome::Unchanged);
        EXPECT_EQ(readAll(saveFile()), before);
        return;
    }
    EXPECT_EQ(outcome, ChapterMigration::Outcome::Migrated);
    ASSERT_EQ(after->chapters->size(), holder.temp.size());
    for (int i = 0; i < 6; ++i) {
        const Chapters& ch = *(*after->chapters)[i];
        // With four old chapters, numbers 0 to 3 keep 3 to 6 levels and numbers 4 and 5 get the
        // template's 1.
        EXPECT_EQ(ch.unlockLevels, i < c.chapters ? 3 + i : 1) << i;
        EXPECT_EQ(ch.isUnlock, i == 0) << "isUnlock comes from the template, chapter " << i;
    }
    EXPECT_EQ(after->Hele, holder.tempHele);
    if (c.trucksFromTemplate) {
        EXPECT_EQ(after->Trucks, holder.tempTrucks);
    } else {
        EXPECT_EQ(after->Trucks, old.Trucks);
    }
    EXPECT_EQ(after->coins, 4321);
    // Once migrated, the next main menu leaves the file alone.
    const std::string migrated = readAll(saveFile());
    // A second run must find nothing to do, otherwise each visit to the menu would rewrite the
    // save.
    EXPECT_EQ(ChapterMigration::run(holder), ChapterMigration::Outcome::Unchanged);
    EXPECT_EQ(readAll(saveFile()), migrated);
}

INSTANTIATE_TEST_SUITE_P(ByChapterCount, ChapterMigrationTest,
                         ::testing::Values(MigrationCase{"FourChapters", 4, true, true},
                                           MigrationCase{"FiveChapters", 5, true, false},
                                           MigrationCase{"SixChapters", 6, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(DataHandlerTest, MigrationKeepsAVehicleTheOldFileHadAlreadyUnlocked) {
    world.loadSceneNow(0);
    world.runFrames(1);
    DataHandler& holder = *DataHandler::Instance();
    GameData old = GameData::defaultRecord();
    // Cutting the list to four chapters triggers the migration while Hele stays in the file,
    // unlike the four-chapter case above, where it was removed.
    old.chapters->resize(4);
    (*old.Hele)[2] = PlayerBike{true};
    ASSERT_TRUE(SaveLoadManager::SaveDate(old));
    ASSERT_EQ(ChapterMigration::run(holder), ChapterMigration::Outcome::Migrated);
    // The chapter count alone must not cause Hele to be replaced: a list already present keeps its
    // unlocked entry.
    EXPECT_TRUE((*SaveLoadManager::LoadData()->Hele)[2]->isUnlock);
}

}  // namespace
