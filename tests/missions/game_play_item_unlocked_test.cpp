// The unlock table and the reveal panel: which level of which mode opens what, saved at once,
// and Select on the panel making the new item the current choice.
#include <gtest/gtest.h>

#include "missions/game_play_item_unlocked.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/data_directory.hpp"
#include "platform/storage/preference_store.hpp"
#include "session/data_handler.hpp"
#include "session/game_manager.hpp"
#include "session/save_load_manager.hpp"
#include "support/scratch_dir.hpp"

using namespace patrol;
using Type = GamePlayItemUnlocked::ItemType;

namespace {

// One rule of the table and what its reveal has to leave behind. For items, selection is element +
// 1, because the saved lists count from 0 and the player's choice counts from 1: Gun7 is element 6
// and selection 7. The two chapter rows carry selection 0, since there is nothing to select.
struct TableCase {
    const char* name;
    int mode;
    int level;
    Type type;
    int element;  // of the saved list; the chapter for a mode rule
    const char* heading;
    int selection;
};

// Every rule of the table, in the order it is tried.
const TableCase kTable[] = {
    {"Bike2", 1, 5, Type::Bike, 1, "NEW BIKE UNLOCKED", 2},
    {"Car2", 2, 5, Type::Car, 1, "NEW CAR UNLOCKED", 2},
    {"Boat2", 3, 5, Type::Boat, 1, "NEW BOAT UNLOCKED", 2},
    {"Jeep2", 5, 5, Type::truck, 1, "NEW JEEP UNLOCKED", 2},
    {"Heli2", 6, 5, Type::hele, 1, "NEW HELIbike UNLOCKED", 2},
    {"Bike3", 1, 10, Type::Bike, 2, "NEW BIKE UNLOCKED", 3},
    {"Car3", 2, 10, Type::Car, 2, "NEW CAR UNLOCKED", 3},
    {"Boat3", 3, 10, Type::Boat, 2, "NEW BOAT UNLOCKED", 3},
    {"Jeep3", 5, 10, Type::truck, 2, "NEW JEEP UNLOCKED", 3},
    {"Heli3", 6, 10, Type::hele, 2, "NEW HELI UNLOCKED", 3},
    {"Bike4", 1, 15, Type::Bike, 3, "NEW BIKE UNLOCKED", 4},
    {"Car4", 2, 15, Type::Car, 3, "NEW CAR UNLOCKED", 4},
    {"Boat4", 3, 15, Type::Boat, 3, "NEW BOAT UNLOCKED", 4},
    {"Jeep4", 5, 15, Type::truck, 3, "NEW JEEP UNLOCKED", 4},
    {"Heli4", 6, 15, Type::hele, 3, "NEW HELI UNLOCKED", 4},
    {"Bike5", 1, 17, Type::Bike, 4, "NEW BIKE UNLOCKED", 5},
    {"Car5", 2, 17, Type::Car, 4, "NEW CAR UNLOCKED", 5},
    {"Boat5", 3, 17, Type::Boat, 4, "NEW BOAT UNLOCKED", 5},
    {"Jeep5", 5, 17, Type::truck, 4, "NEW JEEP UNLOCKED", 5},
    {"Heli5", 6, 17, Type::hele, 4, "NEW HELI UNLOCKED", 5},
    {"Gun2", 1, 3, Type::Gun, 1, "NEW GUN UNLOCKED", 2},
    {"Gun3", 1, 12, Type::Gun, 2, "NEW GUN UNLOCKED", 3},
    {"Gun4", 2, 6, Type::Gun, 3, "NEW GUN UNLOCKED", 4},
    {"Gun5", 2, 14, Type::Gun, 4, "NEW GUN UNLOCKED", 5},
    {"Gun6", 3, 8, Type::Gun, 5, "NEW GUN UNLOCKED", 6},
    {"Gun7", 3, 16, Type::Gun, 6, "NEW GUN UNLOCKED", 7},
    {"Cop2", 1, 7, Type::Cop, 1, "NEW COP UNLOCKED", 2},
    {"Cop3", 1, 19, Type::Cop, 2, "NEW COP UNLOCKED", 3},
    {"Cop4", 2, 12, Type::Cop, 3, "NEW COP UNLOCKED", 4},
    {"Cop5", 3, 16, Type::Cop, 4, "NEW COP UNLOCKED", 5},
    {"HeliMode", 1, 8, Type::chapter, 5, "HELI MODE UNLOCKED", 0},
    {"JeepMode", 2, 8, Type::chapter, 4, "PRADO MODE UNLOCKED", 0},
};

// Members are built in the order they are declared, so the scratch directory and the world must
// stay above the objects created in the world.
struct Rig {
    testing_support::ScratchDir dir;
    engine::World world;
    engine::GameObject& panel = world.createObject("Reveal");
    GamePlayItemUnlocked& reveal = world.createObject("Unlocker").addComponent<GamePlayItemUnlocked>();
    engine::Text& heading = world.createObject("Heading").addComponent<engine::Text>();
    Rig() {
        // Set before DataHandler is added, so that whatever the handler reads or writes while
        // starting up already goes to the scratch directory. The tests rely on a save being
        // loadable once the Rig exists.
        world.service<engine::DataDirectory>().setPath(dir.path());
        world.createObject("DataHandler").addComponent<DataHandler>();
        // Starts hidden, so a panel found active after a check was opened by the reveal.
        panel.setActive(false);
        reveal.NewItemUnlockedObject = &panel;
        reveal.headingText = &heading;
        reveal.slectbtn = &world.createObject("Select");
        reveal.notNowbtn = &world.createObject("NotNow");
        reveal.okbtn = &world.createObject("Ok");
        // Each group gets seven hidden models, enough for the highest element in the table, Gun7
        // with 6. The loop runs over the addresses of the reveal's fields, so that the assignment
        // at its end fills the fields themselves.
        for (auto* group : {&reveal.Bikes, &reveal.cars, &reveal.boats, &reveal.trucks, &reveal.hele,
                            &reveal.guns, &reveal.Charactors, &reveal.chapter}) {
            auto& g = world.createObject("Group");
            for (int i = 0; i < 7; ++i) world.createObject("Model" + std::to_string(i), &g).setActive(false);
            g.setActive(false);
            *group = &g;
        }
    }
    // The unlock check takes no arguments: it reads the mode and level from the GameManager
    // singleton, so both have to be set before each call.
    bool check(int mode, int level) {
        GameManager::Instance().currentMode = mode;
        GameManager::Instance().CurrentLevel = level;
        return reveal.IsNewItemUnlocked();
    }
};

// Reads the flag of one item in a loaded save. The index counts from 0 and is not checked, so it
// must lie within the list. The lambda is generic so that it serves every list, whatever its
// element type.
bool unlockedIn(const GameData& d, Type type, int i) {
    const auto at = [i](const auto& list) { return (*list)[static_cast<size_t>(i)]->isUnlock; };
    switch (type) {
        case Type::Bike:
            return at(d.Bikes);
        case Type::Car:
            return at(d.Cars);
        case Type::Boat:
            return at(d.Boats);
        case Type::truck:
            return at(d.Trucks);
        case Type::hele:
            return at(d.Hele);
        case Type::Gun:
            return at(d.Guns);
        case Type::Cop:
            return at(d.character);
        // A chapter keeps its progress in unlockLevels and has no flag to read here. The table
        // test returns before it would ask for one.
        case Type::chapter:
            return false;
    }
    return false;
}

// GoogleTest finds this function by argument-dependent lookup and prints the row's name in failure
// messages; without it, a plain struct is shown as raw bytes.
void PrintTo(const TableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnlockTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(UnlockTable, TheLevelOpensItsItemOnceAndShowsIt) {
    const TableCase& c = GetParam();
    Rig r;
    // Gun7 and Cop5 share mode 3 level 16. Marking the gun's element 6 as owned beforehand makes
    // the check pass over its rule and reach the cop's.
    if (c.type == Type::Cop && c.mode == 3) {  // its gun rule comes first
        GameData d = *SaveLoadManager::LoadData();
        (*d.Guns)[6]->isUnlock = true;
        ASSERT_TRUE(SaveLoadManager::SaveDate(d));
    }
    ASSERT_TRUE(r.check(c.mode, c.level));
    EXPECT_EQ(r.heading.text, c.heading);
    EXPECT_EQ(r.reveal.itemType(), c.type);
    EXPECT_EQ(r.reveal.selectionNumber(), c.selection);
    EXPECT_TRUE(r.panel.activeSelf());
    const GameData saved = *SaveLoadManager::LoadData();
    if (c.type == Type::chapter) {
        // Announced only: nothing is saved, and only OK is offered.
        EXPECT_EQ(saved, GameData::defaultRecord()) << "nothing saved";
        EXPECT_TRUE(r.reveal.okbtn->activeSelf());
        EXPECT_FALSE(r.reveal.slectbtn->activeSelf());
        // The reveal's chapter models have an order of their own, unrelated to the element column:
        // the heli row (mode 1) shows child 0 and the jeep row (mode 2) shows child 1.
        EXPECT_TRUE(r.reveal.chapter->transform().child(c.mode == 1 ? 0 : 1).gameObject().activeSelf());
        return;
    }
    EXPECT_TRUE(unlockedIn(saved, c.type, c.element));
    EXPECT_TRUE(r.reveal.slectbtn->activeSelf());
    EXPECT_FALSE(r.reveal.okbtn->activeSelf());
    // The only change to the save is the new item.
    GameData expected = *SaveLoadManager::LoadData();
    // Hidden directly and not through OnBtnPress, so that no choice is made between the two
    // checks.
    r.panel.setActive(false);
    const bool again = r.check(c.mode, c.level);
    // Mode 3 level 16 holds two rules: the gun first, the cop on the next check.
    EXPECT_EQ(again, c.mode == 3 && c.level == 16 && c.type == Type::Gun);
    // The expected record was loaded after the first check, so equality shows that a repeated
    // check writes nothing. The Gun7 row is left out because its second check unlocks the cop and
    // does change the save.
    if (!again) {
        EXPECT_EQ(*SaveLoadManager::LoadData(), expected);
    }
}

// The row's name becomes part of the test name, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, UnlockTable, ::testing::ValuesIn(kTable),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(GamePlayItemUnlocked, LevelsWithoutARuleOrWithTheItemOwnedRevealNothing) {
    Rig r;
    EXPECT_FALSE(r.check(1, 1));
    EXPECT_FALSE(r.check(4, 5)) << "free mode has no rules";
    // Prepares both ways of already having something: the car of the rule for mode 2 level 15 is
    // element 3 and is owned by its flag, while the chapter of the heli rule is element 5 and
    // counts as open through its unlockLevels.
    GameData d = *SaveLoadManager::LoadData();
    (*d.Cars)[3]->isUnlock = true;
    (*d.chapters)[5]->unlockLevels = 2;
    ASSERT_TRUE(SaveLoadManager::SaveDate(d));
    EXPECT_FALSE(r.check(2, 15));
    EXPECT_FALSE(r.check(1, 8)) << "heli mode already has progress";
    // Owning the fourth car must not hold back the fourth boat, which has the same level and
    // element in another list.
    EXPECT_TRUE(r.check(3, 15));
    EXPECT_EQ(r.reveal.selectionNumber(), 4);
    EXPECT_TRUE(r.panel.activeSelf());
}

TEST(GamePlayItemUnlocked, SelectOnARevealedCopMakesHimTheCurrentOfficer) {
    Rig r;
    GameData d = *SaveLoadManager::LoadData();
    (*d.Guns)[6]->isUnlock = true;  // the gun rule of mode 3 level 16 has fired before
    ASSERT_TRUE(SaveLoadManager::SaveDate(d));
    ASSERT_TRUE(r.check(3, 16));
    EXPECT_EQ(r.reveal.itemType(), Type::Cop);
    // True stands for Select, false for Not now. Select carries the selection number, here 5 for
    // element 4, into both the running game and the stored preference.
    r.reveal.OnBtnPress(true);
    EXPECT_EQ(GameManager::Instance().CurrentChracter, 5);
    EXPECT_EQ(r.world.service<engine::PreferenceStore>().getInt("lastCop"), 5);
    EXPECT_FALSE(r.panel.activeSelf());
}

TEST(GamePlayItemUnlocked, NotNowLeavesTheChoiceAsItWas) {
    Rig r;
    ASSERT_TRUE(r.check(1, 5));
    r.reveal.OnBtnPress(false);
    EXPECT_EQ(GameManager::Instance().CurrentBike, 1);
    // Asks for the key and not for its value: declining must write nothing at all, not even the
    // old choice again.
    EXPECT_FALSE(r.world.service<engine::PreferenceStore>().hasKey("lastBike"));
    // A second reveal on the same rig, now accepted, shows that an earlier refusal does not affect
    // later items.
    ASSERT_TRUE(r.check(1, 3));
    r.reveal.OnBtnPress(true);
    EXPECT_EQ(GameManager::Instance().CurrentGun, 2);
    EXPECT_EQ(r.world.service<engine::PreferenceStore>().getInt("lastGun"), 2);
}

}  // namespace
