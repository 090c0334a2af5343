/*
 * Builds a new player's record and the lists it is made of. Each optional list is filled, so a
 * fresh record has no null list. defaultChapters and defaultVehicles also supply the initial
 * migration templates in DataHandler.
 */
#include "session/game_data.hpp"

#include "session/game_mode.hpp"

namespace patrol {

namespace {
constexpr int kVehicleCount = 5;
constexpr int kGunCount = 7;
constexpr int kCharacterCount = 5;
constexpr std::int32_t kStartingAmmo = 100;
}  // namespace

RecordList<Chapters> GameData::defaultChapters() {
    RecordList<Chapters> list;
    // Index 0 gives {true, 1} and the other five give {false, 1}.
    for (int i = 0; i < kModeCount; ++i) list.push_back(Chapters{i == 0, 1});
    return list;
}

RecordList<PlayerBike> GameData::defaultVehicles() {
    RecordList<PlayerBike> list;
    for (int i = 0; i < kVehicleCount; ++i) list.push_back(PlayerBike{i == 0});
    return list;
}

GameData GameData::defaultRecord() {
    // Members not assigned below keep their initial values, such as 0 coins.
    GameData d;
    d.isFirstTime = true;
    d.chapters = defaultChapters();
    d.Bikes = defaultVehicles();
    d.Cars = defaultVehicles();
    d.Boats = defaultVehicles();
    d.Trucks = defaultVehicles();
    d.Hele = defaultVehicles();
    RecordList<PlayerGun> guns;
    // Locked guns get the starting ammo as well.
    for (int i = 0; i < kGunCount; ++i) guns.push_back(PlayerGun{i == 0, kStartingAmmo});
    d.Guns = std::move(guns);
    d.oldDate = DateAndTime{};
    RecordList<Character> characters;
    for (int i = 0; i < kCharacterCount; ++i) characters.push_back(Character{i == 0});
    d.character = std::move(characters);
    return d;
}

}  // namespace patrol
