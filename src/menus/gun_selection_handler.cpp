/*
 * Runs the last choice before a level, in which the player browses, buys or picks a gun. Enabling
 * it either goes straight to the start sequence, for levels without a choice, or restores the
 * remembered gun and redraws. SelectVehicle records the gun and starts a routine that waits,
 * requests an advert and loads the gameplay scene.
 */
#include "menus/gun_selection_handler.hpp"

#include <string>

#include "menus/all_selection_handler.hpp"
#include "menus/menu_actions.hpp"
#include "menus/selection_shelf.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/preference_store.hpp"
#include "services/ads_utility.hpp"
#include "session/game_manager.hpp"
#include "session/game_mode.hpp"
#include "session/pref_keys.hpp"
#include "session/saved_record.hpp"

namespace patrol {

// Modes other than 1 and 2 always offer the choice.
bool GunSelectionHandler::skipsGunChoice(int mode, int level) {
    if (mode == 1) return level == 3;
    if (mode == 2) return level == 2 || level == 4 || level == 6 || level == 12 || level == 14;
    return false;
}

void GunSelectionHandler::onEnable() {
    AdsUtility::hideBigBanner();
    const GameManager& gm = GameManager::Instance();
    if (skipsGunChoice(gm.currentMode, gm.CurrentLevel)) {
        // This path returns before the remembered gun is read, so the level starts with the number
        // GunNumber already holds.
        SelectVehicle();
        return;
    }
    reloadSaved();
    GunNumber = shelf().remembered(&pref::lastGun);
    activeObjectIdx = GunNumber - 1;
    UpdateLockState();
    UpdateDisplay();
}

void GunSelectionHandler::Browse(int step) {
    if (!shelf().browse(activeObjectIdx, step)) return;
    // Keeps the 1-based number in step with the index: index 4 is gun 5.
    GunNumber = activeObjectIdx + 1;
    UpdateLockState();
    UpdateDisplay();
}

void GunSelectionHandler::LeftFun() {
    Browse(-1);
}

void GunSelectionHandler::RightFun() {
    Browse(+1);
}

menu::SelectionShelf GunSelectionHandler::shelf() const {
    return {buses, specs, prices, price, buyButton, btnSelect, totalEarning, itemPurechesed, lessCoins};
}

void GunSelectionHandler::UpdateLockState() {
    shelf().showLockState(GunNumber, &GameData::Guns);
}

void GunSelectionHandler::UpdateDisplay() {
    shelf().display(GunNumber);
}

void GunSelectionHandler::BuyButton() {
    shelf().buy(GunNumber, &GameData::Guns);
}

void GunSelectionHandler::SelectVehicle() {
    engine::Log::info("Gun_Select_btn_Pressed");
    // The overlay goes up at once and covers the wait in StartLevel.
    engine::setActive(Loading, true);
    // The gun is stored before the routine starts, so it is in place when the scene changes.
    GameManager::Instance().CurrentGun = GunNumber;
    world().service<engine::PreferenceStore>().setInt(pref::lastGun.name, GunNumber);
    menu::playClick();
    AdsUtility::hideBigBanner();
    startRoutine(StartLevel());
}

engine::Routine GunSelectionHandler::StartLevel() {
    // The wait is counted in real time, so a changed time scale does not stretch the 1.5 seconds.
    co_await waitRealtime(kLoadDelay);
    AdsUtility::showAd(false);
    world().loadSceneAsync(kGameplayScene);
}

void GunSelectionHandler::hideItemPurchesed() {
    shelf().hideNotices();
}

void GunSelectionHandler::BackButton() {
    menu::playClick();
    if (AllSelectionHandler* h = AllSelectionHandler::Instance())
        h->HandelSelection(h->gunSelection, h->charactorSelection);
}

}  // namespace patrol
