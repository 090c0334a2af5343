#include "session/save_import.hpp"

#include "platform/core/log.hpp"
#include "session/data_handler.hpp"
#include "session/game_data_codec.hpp"
#include "session/save_health.hpp"
#include "session/save_load_manager.hpp"

namespace patrol {

SaveImport::Result SaveImport::putInPlace(const std::string& bytes) {
    const GameDataCodec::Decoded decoded =
        bytes.size() > GameDataCodec::kMaxFileBytes
            ? GameDataCodec::Decoded{std::nullopt, "the file is far too large"}
            : GameDataCodec::decode(bytes);
    if (!decoded) {
        engine::Log::error("Save import refused: " + decoded.error);
        // The player gets the outcome; the log keeps where the file went wrong.
        return {false, "That file is not a Patrol City save; your progress is as it was."};
    }
    // Written as every save is: checked, renamed into place, the previous file kept as the
    // backup. A failed write leaves the old file, so nothing is left pending either.
    const std::string path = SaveLoadManager::workOutDataPath() + "/" + SaveLoadManager::fileName;
    std::string error;
    if (!SaveLoadManager::saveTo(path, *decoded.data, &error)) {
        engine::Log::error("Save import failed: " + error);
        return {false, "The save file could not be replaced (" + error + "); your progress is as it was."};
    }
    // Progress an earlier failed write still held is older than the file the player chose.
    if (SaveHealth* health = SaveHealth::current()) health->reportWritten(path);
    if (DataHandler* holder = DataHandler::Instance()) holder->Data = SaveLoadManager::LoadData();
    engine::Log::info("Save imported (" + std::to_string(bytes.size()) + " bytes)");
    return {true, "Progress imported."};
}

}  // namespace patrol
