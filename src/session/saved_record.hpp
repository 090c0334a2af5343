#pragma once
// The one way the game reads and changes its saved record: the record holder's copy, reloaded
// from the save file before it is shown, and load-modify-save for every change, so the file
// stays the authority and no caller writes the sequence out again.
//
// A save file that cannot be read never gives way to a fresh record here: the save code moves
// it aside and reports it (SaveHealth), and a change asked of a record that could not be read
// is not made. Only the first scene starts a new record, once nothing usable is left.
#include <functional>
#include <optional>

#include "session/game_data.hpp"

namespace patrol {

/// What became of a change asked of modifySaved.
enum class SavedChange {
    /// Made and written to the save file.
    Saved,
    /// Made, but the write failed: the record is held in memory and saving is tried again.
    HeldInMemory,
    /// The change declined (too few coins, nothing to do): nothing was written.
    Declined,
    /// No record holder, or no usable save file: nothing was changed or written.
    NoRecord,
};

/// True when the change is the player's: saved, or held until it can be.
constexpr bool changeMade(SavedChange c) {
    return c == SavedChange::Saved || c == SavedChange::HeldInMemory;
}

/// The holder's record as it is in memory, without reading the file; null when there is none.
GameData* savedInMemory();
/// Reloads the holder's record from the save file; the fresh record, or null when there is no
/// holder or no usable file (the holder then holds none).
GameData* reloadSaved();
/// The first scene's reload: as reloadSaved, but when no usable file is left a new default
/// record is started (written where no file stands, else only held by the holder), so the game
/// always plays on with a record. Null only when there is no holder.
GameData* reloadSavedOrStartNew();
/// The saved record as the file holds it: reloaded into the holder when there is one, read
/// without it otherwise (a level opened without the menus); none when no usable file exists.
std::optional<GameData> loadSaved();

/// Load-modify-save: reloads the record, lets `change` edit a copy and saves it when `change`
/// returns true; the holder then holds the changed record. When `change` returns false the
/// holder keeps the record as read and nothing is written.
SavedChange modifySaved(const std::function<bool(GameData&)>& change);

}  // namespace patrol
