/*
 * Runs one page of the selection flow, in which the player browses numbered characters, buys one
 * or picks one. Enabling the page reloads the saved record, restores the remembered number and
 * redraws; browsing redraws the same way. Widgets, ownership and purchases go through a shelf that
 * is built again from the component's fields on each call. Picking stores the number in the game
 * manager and the preferences, then hands over to the gun page.
 */
#include "menus/character_selection_handler.hpp"

#include <string>

#include "menus/all_selection_handler.hpp"
#include "menus/menu_actions.hpp"
#include "menus/selection_shelf.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/preference_store.hpp"
#include "session/game_manager.hpp"
#include "session/game_mode.hpp"
#include "session/pref_keys.hpp"
#include "session/saved_record.hpp"

namespace patrol {

int CharacterSelectionHandler::characterNumber = 1;

void CharacterSelectionHandler::onEnable() {
    // The flag limits this to one extra listener, however often the page is enabled; without it
    // one click would load the menu scene several times.
    if (GameManager::Instance().currentMode == kFreeMode && !menuBackAdded_) {
        if (engine::Button* back = backbutton.get()) {
            // The listener keeps a Ref and tests it at click time instead of relying on a bare
            // this.
            engine::Ref<CharacterSelectionHandler> self(this);
            back->onClick.addListener([self] {
                if (CharacterSelectionHandler* h = self.get()) h->world().loadScene(kMenuScene);
            });
            menuBackAdded_ = true;
        }
    }
    reloadSaved();
    characterNumber = shelf().remembered(&pref::lastCop);
    // The number is 1-based and the index 0-based, so remembered character 3 gives index 2.
    activeObjectIdx = characterNumber - 1;
    UpdateLockState();
    UpdateDisplay();
}

void CharacterSelectionHandler::Browse(int step) {
    // A refused step leaves both the number and the display as they were.
    if (!shelf().browse(activeObjectIdx, step)) return;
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

menu::SelectionShelf CharacterSelectionHandler::shelf() const {
    return {character, specs, prices, price, buyButton, btnSelect, totalEarning, itemPurechesed, lessCoins};
}

void CharacterSelectionHandler::UpdateLockState() {
    shelf().showLockState(characterNumber, &GameData::character);
}

void CharacterSelectionHandler::UpdateDisplay() {
    shelf().display(characterNumber);
}

void CharacterSelectionHandler::BuyButton() {
    shelf().buy(characterNumber, &GameData::character);
}

void CharacterSelectionHandler::SelectVehicle() {
    menu::playClick();
    GameManager::Instance().CurrentChracter = characterNumber;
    world().service<engine::PreferenceStore>().setInt(pref::lastCop.name, characterNumber);
    if (AllSelectionHandler* h = AllSelectionHandler::Instance())
        h->HandelSelection(h->charactorSelection, h->gunSelection);
}

void CharacterSelectionHandler::hideItemPurchesed() {
    shelf().hideNotices();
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
