#include "session/data_handler.hpp"

#include "platform/core/log.hpp"
#include "platform/core/singleton.hpp"
#include "session/save_load_manager.hpp"

namespace patrol {

DataHandler* DataHandler::Instance() {
    return engine::PersistentSingleton<DataHandler>::get();
}

void DataHandler::onCreate() {
    // A copy goes at the end of the frame; the default record is written only where none is yet.
    engine::PersistentSingleton<DataHandler>::claim(*this);
    if (Data) {
        SaveLoadManager::SaveDefualtData(*Data);
    } else {
        engine::Log::warning("DataHandler has no record to write as the default");
    }
}

void DataHandler::onDestroy() {
    engine::PersistentSingleton<DataHandler>::release(*this);
}

}  // namespace patrol
