#pragma once
// The game's modes, numbered from 1 as the session record (`GameManager::currentMode`), the menus,
// the level tables and the save file count them. Mode m's level list is entry m - 1 of
// `LevelManager::modes`, and its progress is `GameData::chapters`[m - 1].
//
// What each mode owns is written once, in gameMode(): every screen and scene that picks a
// mode's vehicles, saved list, remembered choice, shop looks or paint panel reads it there.
// Some names keep the spelling of the save file and the preference keys, which came before
// the modes they now serve: boat mode's speed boats are `Car` items in the `Cars` list, dog
// mode's dogs are `Boat` items in the `Boats` list, and the guns of the gun screen are its
// `buses`.
#include <optional>
#include <vector>

#include "content/shop_table.hpp"
#include "session/game_data.hpp"
#include "session/item_type.hpp"
#include "session/pref_keys.hpp"

namespace patrol {

inline constexpr int kBikeMode = 1;
inline constexpr int kBoatMode = 2;
inline constexpr int kDogMode = 3;
inline constexpr int kFreeMode = 4;
inline constexpr int kJeepMode = 5;
inline constexpr int kHeliMode = 6;
/// How many modes the game has (the last mode number).
inline constexpr int kModeCount = 6;

/// True for a mode number the game has (1 to kModeCount).
constexpr bool isGameMode(int mode) {
    return mode >= kBikeMode && mode <= kModeCount;
}

/// What one mode owns.
struct GameModeRow {
    int mode = 0;
    /// The item type of its vehicle: the prefix of the vehicle's paint keys.
    std::optional<ItemType> itemType;
    /// Its vehicles in the save record; null for free mode, which has no garage.
    std::optional<RecordList<PlayerBike>> GameData::*vehicles = nullptr;
    /// The preference key of the vehicle last selected; null for free mode.
    const pref::IntKey* lastSelection = nullptr;
    /// Its vehicles' names and paints in the shop table; null for the modes it has none for.
    std::vector<VehicleLook> ShopTable::*shopList = nullptr;
    /// The garage's row of models and of paint panels in this mode, by item type: the bikes'
    /// (`Bike`), the speed boats' (`Car`), the dogs' (`Boat`), the jeeps' (`Truck`) or the
    /// helicopters' (`hele`).
    ItemType paintPanel = ItemType::Bike;
};

/// The row of mode `mode`; for a number outside 1 to kModeCount, a row (mode 0) that owns what
/// free mode owns: the bike's paint and no list, key or shop list.
const GameModeRow& gameMode(int mode);

}  // namespace patrol
