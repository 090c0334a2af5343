// What each mode owns, as the garage, the reveal, a level's paint and the save file count it:
// boat mode's speed boats are Car items in the Cars list, dog mode's dogs Boat items in Boats.
#include "session/game_mode.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using patrol::GameData;
using patrol::ItemType;
using patrol::ShopTable;

struct ModeCase {
    int mode;
    const char* paintKey;  // vehicle 1's paint key ("" when the mode's vehicles take no paint)
    std::optional<patrol::RecordList<patrol::PlayerBike>> GameData::*vehicles;
    const char* lastSelection;  // "" when none
    std::vector<patrol::VehicleLook> ShopTable::*shopList;
    ItemType paintPanel;
};

const ModeCase kModes[] = {
    {1, "Bike1", &GameData::Bikes, "lastBike", &ShopTable::bikes, ItemType::Bike},
    {2, "Car1", &GameData::Cars, "lastCar", &ShopTable::boats, ItemType::Car},
    {3, "Boat1", &GameData::Boats, "lastBoat", &ShopTable::dogs, ItemType::Boat},
    {4, "Bike1", nullptr, "", nullptr, ItemType::Bike},
    {5, "Truck1", &GameData::Trucks, "lastTruck", &ShopTable::jeeps, ItemType::Truck},
    {6, "hele1", &GameData::Hele, "lastHele", &ShopTable::helis, ItemType::hele},
    // A number the game has no mode for owns what free mode owns.
    {0, "Bike1", nullptr, "", nullptr, ItemType::Bike},
    {7, "Bike1", nullptr, "", nullptr, ItemType::Bike},
};

TEST(GameModeTable, EachModeOwnsItsPaintListKeyShopListAndGarageRow) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        const patrol::GameModeRow& row = patrol::gameMode(c.mode);
        EXPECT_EQ(row.mode, patrol::isGameMode(c.mode) ? c.mode : 0);
        EXPECT_EQ(row.itemType ? patrol::pref::textureKey(*row.itemType, 1) : std::string(), c.paintKey);
        EXPECT_TRUE(row.vehicles == c.vehicles);
        EXPECT_EQ(row.lastSelection ? std::string(row.lastSelection->name) : std::string(), c.lastSelection);
        EXPECT_EQ(row.lastSelection ? row.lastSelection->defaultValue : 1, 1);
        EXPECT_TRUE(row.shopList == c.shopList);
        EXPECT_EQ(row.paintPanel, c.paintPanel);
    }
}

}  // namespace
