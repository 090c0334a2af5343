/*
 * Small helpers the menu screens call for sounds, the saved record, vehicle lists and button
 * presses. The sound and record helpers return quietly, with null or false where they have a
 * result, when their singleton is absent. A change to the record is made through the pointer from
 * reloadRecord or recordInMemory, and saveRecord then writes that same held copy.
 */
#include "menus/menu_actions.hpp"

#include "presentation/sound_manager.hpp"
#include "session/data_handler.hpp"
#include "session/save_load_manager.hpp"

namespace patrol::menu {

void playClick() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayClickSound();
}

void playNext() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayNextSound();
}

GameData* reloadRecord() {
    DataHandler* holder = DataHandler::Instance();
    if (holder == nullptr) return nullptr;
    // Overwrites the held record even when loading yields nothing, so unsaved changes are lost and
    // the holder can end up empty.
    holder->Data = SaveLoadManager::LoadData();
    return holder->Data ? &*holder->Data : nullptr;
}

GameData* recordInMemory() {
    DataHandler* holder = DataHandler::Instance();
    return holder != nullptr && holder->Data ? &*holder->Data : nullptr;
}

bool saveRecord() {
    GameData* data = recordInMemory();
    return data != nullptr && SaveLoadManager::SaveDate(*data);
}

std::optional<RecordList<PlayerBike>>* vehiclesOfMode(GameData& data, int mode) {
    switch (mode) {
        case 1:
            return &data.Bikes;
        case 2:
            return &data.Cars;
        case 3:
            return &data.Boats;
        case 5:
            return &data.Trucks;
        case 6:
            return &data.Hele;
        default:
            return nullptr;
    }
}

void press(const engine::Ref<engine::Button>& button) {
    if (engine::Button* b = button.get()) b->onClick.invoke();
}

}  // namespace patrol::menu
