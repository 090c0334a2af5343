#pragma once
// Locates, writes and reads the save file "GameData" in the data directory.
//
// The save file is the one thing a player cannot get back, so every write is checked twice
// before it replaces anything: the record is serialized in memory and decoded again with our
// own reader (and must come back equal), then written to a temporary file that is flushed and
// renamed over the old one; the previous good file is kept as "GameData.bak". A main file that
// cannot be read is never deleted or overwritten: it is moved aside under a new name, the error
// is logged, and the backup is used. Only when no usable file remains does LoadData return none.
#include <optional>
#include <string>

#include "session/game_data.hpp"

namespace patrol {

class SaveLoadManager {
public:
    /// Name of the save file inside the data directory.
    static constexpr const char* fileName = "GameData";
    /// Suffix of the previous good copy kept beside it.
    static constexpr const char* kBackupSuffix = ".bak";
    /// Suffix under which an unreadable file is moved aside.
    static constexpr const char* kUnreadableSuffix = ".unreadable";

    /// Writes `data` as the save file. The directory is not created. False (and an error in the
    /// log) when the file could not be written; the previous file is then unchanged.
    static bool SaveDate(const GameData& data);
    /// The saved record, or none (with the reason in the log) when no usable file exists.
    static std::optional<GameData> LoadData();
    /// Creates the directory if needed and writes `data` unless a save file already exists
    /// (or a backup can take its place).
    static void SaveDefualtData(const GameData& data);

    /// The data directory worked out by the last operation (empty before the first).
    static std::string dataPath();
    /// The data directory of this platform: the data directory service's path + "/Data".
    static std::string workOutDataPath();

    // --- The same procedures on explicit paths (the tools use these) ---------------------
    /// Writes `data` to `path` keeping the old good file as `path` + ".bak".
    static bool saveTo(const std::string& path, const GameData& data, std::string* error = nullptr);
    /// Reads `path` with the fallbacks above.
    static std::optional<GameData> loadFrom(const std::string& path);
    /// Reads and decodes one file without any fallback; the reason in `error` when it fails.
    static std::optional<GameData> readFile(const std::string& path, std::string* error);
};

}  // namespace patrol
