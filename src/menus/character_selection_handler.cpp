#include "menus/character_selection_handler.hpp"

#include <string>

#include "menus/all_selection_handler.hpp"
#include "menus/menu_actions.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/preference_store.hpp"
#include "presentation/sound_manager.hpp"
#include "session/data_handler.hpp"
#include "session/game_manager.hpp"
#include "session/game_mode.hpp"
#include "session/pref_keys.hpp"

namespace patrol {

int CharacterSelectionHandler::characterNumber = 1;

void CharacterSelectionHandler::onEnable() {
    if (GameManager::Instance().currentMode == kFreeMode && !menuBackAdded_) {
        if (engine::Button* back = backbutton.get()) {
            engine::Ref<CharacterSelectionHandler> self(this);
            back->onClick.addListener([self] {
                if (CharacterSelectionHandler* h = self.get()) h->world().loadScene(kMenuScene);
            });
            menuBackAdded_ = true;
        }
    }
    if (DataHandler::Instance() != nullptr) menu::reloadRecord();
    characterNumber =
        world().service<engine::PreferenceStore>().getInt(pref::lastCop.name, pref::lastCop.defaultValue);
    if (characterNumber < 1 || characterNumber > static_cast<int>(character.size())) characterNumber = 1;
    activeObjectIdx = characterNumber - 1;
    UpdateLockState();
    UpdateDisplay();
}

void CharacterSelectionHandler::Browse(int step) {
    menu::playClick();
    const int count = static_cast<int>(character.size());
    if (count == 0) return;
    activeObjectIdx = (activeObjectIdx + step + count) % count;
    characterNumber = activeObjectIdx + 1;
    UpdateLockState();
    UpdateDisplay();
}

void CharacterSelectionHandler::LeftFun() {
    Browse(-1);
}

void CharacterSelectionHandler::RightFun() {
    Browse(+1);
}

void CharacterSelectionHandler::UpdateLockState() {
    engine::Text* label = price.get();
    engine::GameObject* group = label != nullptr && label->transform().parent()
                                    ? &label->transform().parent()->gameObject()
                                    : nullptr;
    if (group != nullptr) group->setActive(false);
    engine::setActive(btnSelect, true);
    GameData* data = menu::recordInMemory();
    if (data == nullptr) return;
    if (menu::isLocked(data->character, characterNumber - 1)) {
        const size_t i = static_cast<size_t>(characterNumber - 1);
        if (label != nullptr) label->text = std::to_string(i < prices.size() ? prices[i] : 0);
        if (group != nullptr) group->setActive(true);
        // A purchase hid the Buy button; the next locked character needs it again.
        engine::setActive(buyButton, true);
        engine::setActive(btnSelect, false);
    }
    if (engine::Text* t = totalEarning.get()) t->text = std::to_string(data->coins);
}

void CharacterSelectionHandler::UpdateDisplay() {
    for (const auto& s : specs) engine::setActive(s, false);
    for (const auto& m : character) engine::setActive(m, false);
    const size_t i = static_cast<size_t>(characterNumber - 1);
    if (i < specs.size()) engine::setActive(specs[i], true);
    if (i < character.size()) engine::setActive(character[i], true);
}

void CharacterSelectionHandler::BuyButton() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayClickSound();
    GameData* data = menu::reloadRecord();
    if (data == nullptr) return;
    const size_t i = static_cast<size_t>(characterNumber - 1);
    const int cost = i < prices.size() ? prices[i] : 0;
    if (data->coins < cost) {
        engine::setActive(lessCoins, true);
        engine::Log::info("yOU DON HAVE ENOUGH  CASH");
        return;
    }
    engine::setActive(buyButton, false);
    data->coins -= cost;
    menu::unlock(data->character, characterNumber - 1);
    menu::saveRecord();
    engine::setActive(itemPurechesed, true);
    UpdateLockState();
}

void CharacterSelectionHandler::SelectVehicle() {
    menu::playClick();
    GameManager::Instance().CurrentChracter = characterNumber;
    world().service<engine::PreferenceStore>().setInt(pref::lastCop.name, characterNumber);
    if (AllSelectionHandler* h = AllSelectionHandler::Instance())
        h->HandelSelection(h->charactorSelection, h->gunSelection);
}

void CharacterSelectionHandler::hideItemPurchesed() {
    menu::playClick();
    engine::setActive(itemPurechesed, false);
    engine::setActive(lessCoins, false);
}

void CharacterSelectionHandler::BackButton() {
    menu::playClick();
    AllSelectionHandler* h = AllSelectionHandler::Instance();
    if (h == nullptr) return;
    if (GameManager::Instance().currentMode == kFreeMode) {
        h->HandelSelection(h->charactorSelection, h->levelsSelection);
    } else {
        h->HandelSelection(h->charactorSelection, h->vehicalSelection);
    }
}

}  // namespace patrol
