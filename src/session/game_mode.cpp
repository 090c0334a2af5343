#include "session/game_mode.hpp"

#include <array>

namespace patrol {

namespace {
const std::array<GameModeRow, kModeCount> kModes = {{
    {kBikeMode, ItemType::Bike, &GameData::Bikes, &pref::lastBike, &ShopTable::bikes, ItemType::Bike},
    {kBoatMode, ItemType::Car, &GameData::Cars, &pref::lastCar, &ShopTable::boats, ItemType::Car},
    {kDogMode, ItemType::Boat, &GameData::Boats, &pref::lastBoat, &ShopTable::dogs, ItemType::Boat},
    // Free mode rides bike 1 in the bike's paint; it passes through the garage.
    {kFreeMode, ItemType::Bike, nullptr, nullptr, nullptr, ItemType::Bike},
    {kJeepMode, ItemType::Truck, &GameData::Trucks, &pref::lastTruck, &ShopTable::jeeps, ItemType::Truck},
    {kHeliMode, ItemType::hele, &GameData::Hele, &pref::lastHele, &ShopTable::helis, ItemType::hele},
}};
// As free mode: the bike's paint, and nothing saved or remembered.
const GameModeRow kNoMode{0, ItemType::Bike, nullptr, nullptr, nullptr, ItemType::Bike};
}  // namespace

const GameModeRow& gameMode(int mode) {
    return isGameMode(mode) ? kModes[static_cast<size_t>(mode - 1)] : kNoMode;
}

}  // namespace patrol
