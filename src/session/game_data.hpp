#pragma once
// The saved-progress record: everything the player has earned. Lists and their elements may
// be null, as they may be in a file written by an older build (or by the .NET runtime), so
// they are optional here too; the game itself only ever writes full lists.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace patrol {

/// A list of the record whose elements may each be null.
template <class T>
using RecordList = std::vector<std::optional<T>>;

/// True unless element `index` of `list` exists and is unlocked: an entry the file lacks, or
/// holds as null, is not known to be the player's.
template <class T>
bool isLocked(const std::optional<RecordList<T>>& list, int index) {
    if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size()) return true;
    const auto& e = (*list)[static_cast<std::size_t>(index)];
    return !e || !e->isUnlock;
}
/// Unlocks element `index`, growing the list with locked entries when it is shorter.
template <class T>
void unlock(std::optional<RecordList<T>>& list, int index) {
    if (index < 0) return;
    if (!list) list.emplace();
    while (list->size() <= static_cast<std::size_t>(index)) list->push_back(T{});
    auto& e = (*list)[static_cast<std::size_t>(index)];
    if (!e) e = T{};
    e->isUnlock = true;
}

/// Level progress of one mode.
struct Chapters {
    bool isUnlock = false;
    std::int32_t unlockLevels = 1;
    bool operator==(const Chapters&) const = default;
};

/// A vehicle (or dog) of a mode.
struct PlayerBike {
    bool isUnlock = false;
    bool operator==(const PlayerBike&) const = default;
};

struct PlayerGun {
    bool isUnlock = false;
    std::int32_t Ammo = 0;
    bool operator==(const PlayerGun&) const = default;
};

struct Character {
    bool isUnlock = false;
    bool operator==(const Character&) const = default;
};

struct DateAndTime {
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;
    bool operator==(const DateAndTime&) const = default;
};

/// The root of the save file. Members in file order.
struct GameData {
    bool isFirstTime = false;
    bool isConsentAccept = false;
    bool isUnlimitedAmmo = false;
    std::int32_t coins = 0;
    std::optional<RecordList<Chapters>> chapters;
    std::int32_t continuesDaysPlaying = 0;
    std::optional<RecordList<PlayerBike>> Bikes;
    std::optional<RecordList<PlayerBike>> Cars;
    std::optional<RecordList<PlayerBike>> Boats;
    std::optional<RecordList<PlayerBike>> Trucks;
    std::optional<RecordList<PlayerBike>> Hele;
    std::optional<RecordList<PlayerGun>> Guns;
    std::optional<DateAndTime> oldDate;
    std::optional<RecordList<Character>> character;

    bool operator==(const GameData&) const = default;

    /// The record of a new player: six chapters with level 1 open (the first mode unlocked),
    /// five entries in each vehicle list, seven guns and five characters, entry 1 of each
    /// unlocked; no coins.
    static GameData defaultRecord();
    /// Six chapters, level 1 open in each, chapter 0 unlocked: the migration's template.
    static RecordList<Chapters> defaultChapters();
    /// Five vehicles with the first unlocked.
    static RecordList<PlayerBike> defaultVehicles();
};

}  // namespace patrol
