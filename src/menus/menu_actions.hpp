#pragma once
// What the menu screens share: the button sounds, the load-modify-save of the saved record,
// the lists of the record that lock each kind of item, and pressing a button as scene wiring
// does.
#include <optional>

#include "platform/core/ref.hpp"
#include "platform/ui/button.hpp"
#include "session/game_data.hpp"

namespace patrol::menu {

/// The click sound, when a sound manager exists.
void playClick();
/// The "next" sound, when a sound manager exists.
void playNext();

/// Reloads the record from the save file into the record holder; the fresh record, or null
/// when there is no holder or no readable file.
GameData* reloadRecord();
/// The record in memory, without reloading; null when there is none.
GameData* recordInMemory();
/// Saves the record in memory; false when there is none or the write failed.
bool saveRecord();

/// The saved vehicle list of a mode: Bikes, Cars, Boats, -, Trucks, Hele for modes 1 to 6;
/// null for free mode and numbers outside 1 to 6.
std::optional<RecordList<PlayerBike>>* vehiclesOfMode(GameData& data, int mode);
/// True unless element `index` of `list` exists and is unlocked.
template <class T>
bool isLocked(const std::optional<RecordList<T>>& list, int index) {
    if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return true;
    const auto& e = (*list)[static_cast<size_t>(index)];
    return !e || !e->isUnlock;
}
/// Unlocks element `index`, growing the list with locked entries when it is shorter.
template <class T>
void unlock(std::optional<RecordList<T>>& list, int index) {
    if (index < 0) return;
    if (!list) list.emplace();
    while (list->size() <= static_cast<size_t>(index)) list->push_back(T{});
    auto& e = (*list)[static_cast<size_t>(index)];
    if (!e) e = T{};
    e->isUnlock = true;
}

/// Runs every click handler of the button, as a press in the scene would (even when the button
/// cannot be pressed by the player).
void press(const engine::Ref<engine::Button>& button);

}  // namespace patrol::menu
