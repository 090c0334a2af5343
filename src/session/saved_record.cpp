#include "session/saved_record.hpp"

#include "platform/core/log.hpp"
#include "session/data_handler.hpp"
#include "session/save_load_manager.hpp"

namespace patrol {

GameData* savedInMemory() {
    DataHandler* holder = DataHandler::Instance();
    return holder != nullptr && holder->Data ? &*holder->Data : nullptr;
}

GameData* reloadSaved() {
    DataHandler* holder = DataHandler::Instance();
    if (holder == nullptr) return nullptr;
    holder->Data = SaveLoadManager::LoadData();
    return holder->Data ? &*holder->Data : nullptr;
}

GameData* reloadSavedOrStartNew() {
    DataHandler* holder = DataHandler::Instance();
    if (holder == nullptr) return nullptr;
    if (GameData* data = reloadSaved()) return data;
    engine::Log::warning("No usable save file is left; a new record is started");
    // Writes only where no file stands: an unreadable one has been moved aside by the load, or,
    // when it could not be moved, stays where it is and the new record lives in memory only.
    SaveLoadManager::SaveDefualtData(GameData::defaultRecord());
    holder->Data = SaveLoadManager::LoadData();
    if (!holder->Data) holder->Data = GameData::defaultRecord();
    return &*holder->Data;
}

std::optional<GameData> loadSaved() {
    if (DataHandler::Instance() == nullptr) return SaveLoadManager::LoadData();
    const GameData* data = reloadSaved();
    return data != nullptr ? std::optional<GameData>(*data) : std::nullopt;
}

SavedChange modifySaved(const std::function<bool(GameData&)>& change) {
    DataHandler* holder = DataHandler::Instance();
    if (holder == nullptr) return SavedChange::NoRecord;
    const GameData* read = reloadSaved();
    if (read == nullptr) return SavedChange::NoRecord;
    GameData changed = *read;
    if (!change(changed)) return SavedChange::Declined;
    holder->Data = std::move(changed);
    // A failed write is held by SaveHealth and tried again, so the change stands either way.
    return SaveLoadManager::SaveDate(*holder->Data) ? SavedChange::Saved : SavedChange::HeldInMemory;
}

}  // namespace patrol
