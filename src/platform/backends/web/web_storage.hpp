#pragma once
// The data folder of the browser build: Emscripten's in-memory file system, kept in the
// browser's persistent storage (IndexedDB) by its IDBFS (the JavaScript half is
// web_storage.js, which loads the folder before the game starts).
//
// The game reads and writes the folder with ordinary files, as on the desktop: the save file
// and the preferences are replaced by writing a temporary file and renaming it over the old one.
// Each rename, write or delete in the folder marks it changed, and flush() copies the changes to
// IndexedDB in one transaction, so the stored folder goes from one whole state to the next: a
// page closed mid-way keeps the previous state, never half a file. One copy runs at a time; a
// change during a copy is copied by the next one.
#include <string>

namespace engine::web {

class WebStorage {
public:
    /// The folder kept in IndexedDB (mounted before main runs).
    static constexpr const char* kFolder = "/data";
    /// Copies the folder's changes to IndexedDB when it has changed since the last copy.
    static void flush();
    /// True while changes wait to be copied or a copy runs.
    static bool pending();
    /// Why the folder could not be loaded from or copied to IndexedDB last; empty when it could.
    static std::string lastError();
};

}  // namespace engine::web
