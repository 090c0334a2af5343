#include "session/save_load_manager.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/data_directory.hpp"
#include "session/game_data_codec.hpp"
#include "session/save_health.hpp"

namespace patrol {

using engine::AtomicFile;
using engine::Log;

namespace {

/// Where the last operation looked; kept per world so that worlds (and tests) never share it.
struct SaveLocation {
    std::string dataPath;
};

std::string& lastDataPath() {
    return engine::World::current().service<SaveLocation>().dataPath;
}

std::string backupOf(const std::string& path) {
    return path + SaveLoadManager::kBackupSuffix;
}

struct FileRecord {
    std::string bytes;
    std::optional<GameData> data;
};

/// Reads and decodes `path`; the reason in `error` when it is not a readable GameData.
FileRecord readRecord(const std::string& path, std::string* error) {
    FileRecord r;
    std::string why;
    auto bytes = AtomicFile::read(path, &why, GameDataCodec::kMaxFileBytes);
    if (!bytes) {
        if (error) *error = why;
        return r;
    }
    GameDataCodec::Decoded decoded = GameDataCodec::decode(*bytes);
    if (!decoded) {
        if (error) *error = decoded.error;
        return r;
    }
    r.bytes = std::move(*bytes);
    r.data = std::move(decoded.data);
    return r;
}

/// Moves an unreadable file out of the way, never deleting it; its new name, or "" when it
/// could not be moved.
std::string setAsideAs(const std::string& path) {
    const std::string moved = AtomicFile::moveAside(path, SaveLoadManager::kUnreadableSuffix);
    if (moved.empty()) {
        Log::error("Could not move the unreadable file " + path + " aside; it is left in place");
        return {};
    }
    Log::warning("The unreadable file " + path + " was kept as " + moved);
    return moved;
}
bool setAside(const std::string& path) {
    return !setAsideAs(path).empty();
}

/// Puts a good backup back in place of the main file.
void restore(const std::string& path, const std::string& bytes) {
    if (engine::FileResult r = AtomicFile::write(path, bytes); !r) {
        Log::error("Could not restore " + path + " from its backup: " + r.error);
    }
}

/// The backup of `path` if it is readable; a broken backup is moved aside as well.
std::optional<GameData> fromBackup(const std::string& path, bool restoreMain) {
    const std::string backup = backupOf(path);
    if (!AtomicFile::exists(backup)) {
        Log::error("There is no backup of " + path + " to fall back to");
        return std::nullopt;
    }
    std::string why;
    FileRecord r = readRecord(backup, &why);
    if (!r.data) {
        Log::error("The backup " + backup + " is unreadable too: " + why);
        setAside(backup);
        return std::nullopt;
    }
    Log::warning("Saved progress was loaded from the backup " + backup);
    if (restoreMain) restore(path, r.bytes);
    return std::move(r.data);
}

}  // namespace

std::string SaveLoadManager::dataPath() {
    return lastDataPath();
}

std::string SaveLoadManager::workOutDataPath() {
    return engine::World::current().service<engine::DataDirectory>().path() + "/Data";
}

std::optional<GameData> SaveLoadManager::readFile(const std::string& path, std::string* error) {
    return readRecord(path, error).data;
}

bool SaveLoadManager::saveTo(const std::string& path, const GameData& data, std::string* error) {
    auto failWith = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    std::string why;
    const std::string bytes = GameDataCodec::encode(data, &why);
    if (bytes.empty()) return failWith("the record could not be serialized: " + why);
    // A fault in the writer must never reach the disk: the bytes have to read back as the record.
    const GameDataCodec::Decoded check = GameDataCodec::decode(bytes);
    if (!check) return failWith("the serialized record does not read back: " + check.error);
    if (*check.data != data) return failWith("the serialized record reads back different from the record");

    if (AtomicFile::exists(path)) {
        FileRecord old = readRecord(path, &why);
        if (old.data) {
            if (engine::FileResult r = AtomicFile::write(backupOf(path), old.bytes); !r) {
                return failWith("could not keep the previous file as a backup: " + r.error);
            }
        } else {
            Log::error("The save file " + path + " about to be replaced is unreadable: " + why);
            if (!setAside(path)) return failWith("the unreadable file " + path + " could not be moved aside");
        }
    }
    if (engine::FileResult r = AtomicFile::write(path, bytes); !r) return failWith(r.error);
    return true;
}

std::optional<GameData> SaveLoadManager::loadFrom(const std::string& path) {
    if (!AtomicFile::exists(path)) {
        Log::error("No Data File Saved");
        if (!AtomicFile::exists(backupOf(path))) return std::nullopt;
        std::optional<GameData> restored = fromBackup(path, true);
        if (SaveHealth* health = SaveHealth::current(); health != nullptr && restored) {
            health->reportMissing(path, backupOf(path));
        }
        return restored;
    }
    std::string why;
    FileRecord r = readRecord(path, &why);
    if (r.data) return std::move(r.data);
    Log::error("The save file " + path + " is unreadable: " + why);
    const std::string moved = setAsideAs(path);
    std::optional<GameData> restored = fromBackup(path, !moved.empty());
    if (SaveHealth* health = SaveHealth::current()) {
        health->reportUnreadable(path, moved, restored ? backupOf(path) : std::string(), why);
    }
    return restored;
}

bool SaveLoadManager::SaveDate(const GameData& data) {
    lastDataPath() = workOutDataPath();
    const std::string path = lastDataPath() + "/" + fileName;
    std::string why;
    SaveHealth* health = SaveHealth::current();
    // The folder is made here too, not only at start: one that could not be made then (the
    // player is told to make the place writable) is made by the first save after it is fixed.
    if (!AtomicFile::createDirectories(lastDataPath(), &why) || !saveTo(path, data, &why)) {
        Log::error("Saving " + path + " failed: " + why);
        if (health != nullptr) health->reportWriteFailed(path, data, why);
        return false;
    }
    if (health != nullptr) health->reportWritten(path);
    return true;
}

std::optional<GameData> SaveLoadManager::LoadData() {
    lastDataPath() = workOutDataPath();
    // Progress that could not be written yet is newer than the file: a load-modify-save must
    // build on it, or the next save would throw it away.
    if (const SaveHealth* health = SaveHealth::current(); health != nullptr && health->hasUnsavedProgress()) {
        return health->unsaved();
    }
    return loadFrom(lastDataPath() + "/" + fileName);
}

void SaveLoadManager::SaveDefualtData(const GameData& data) {
    lastDataPath() = workOutDataPath();
    const std::string dir = lastDataPath();
    std::string why;
    if (!AtomicFile::createDirectories(dir, &why)) {
        Log::error(why);
        if (SaveHealth* health = SaveHealth::current())
            health->reportWriteFailed(dir + "/" + fileName, data, why);
        return;
    }
    const std::string path = dir + "/" + fileName;
    // Writes killed before their rename leave temporary files beside the save; none is in use
    // before the first save of the run.
    if (const int stale =
            AtomicFile::removeStaleTemporaries(path) + AtomicFile::removeStaleTemporaries(backupOf(path));
        stale > 0) {
        Log::info("Removed " + std::to_string(stale) + " unfinished write(s) of " + path);
    }
    if (AtomicFile::exists(path)) return;
    // A lost main file with a good backup beside it is progress, not a first run.
    if (AtomicFile::exists(backupOf(path))) {
        FileRecord r = readRecord(backupOf(path), &why);
        if (r.data) {
            Log::warning("The save file was missing; it was restored from " + backupOf(path));
            restore(path, r.bytes);
            if (SaveHealth* health = SaveHealth::current()) health->reportMissing(path, backupOf(path));
            return;
        }
    }
    if (SaveDate(data)) Log::info("Data Saved");
}

}  // namespace patrol
