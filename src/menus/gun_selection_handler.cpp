#include "menus/gun_selection_handler.hpp"

#include <string>

#include "menus/all_selection_handler.hpp"
#include "menus/menu_actions.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/preference_store.hpp"
#include "presentation/sound_manager.hpp"
#include "services/ads_utility.hpp"
#include "session/game_manager.hpp"
#include "session/game_mode.hpp"
#include "session/pref_keys.hpp"

namespace patrol {

bool GunSelectionHandler::skipsGunChoice(int mode, int level) {
    if (mode == 1) return level == 3;
    if (mode == 2) return level == 2 || level == 4 || level == 6 || level == 12 || level == 14;
    return false;
}

void GunSelectionHandler::onEnable() {
    AdsUtility::hideBigBanner();
    const GameManager& gm = GameManager::Instance();
    if (skipsGunChoice(gm.currentMode, gm.CurrentLevel)) {
        SelectVehicle();
        return;
    }
    menu::reloadRecord();
    GunNumber =
        world().service<engine::PreferenceStore>().getInt(pref::lastGun.name, pref::lastGun.defaultValue);
    if (GunNumber < 1 || GunNumber > static_cast<int>(buses.size())) GunNumber = 1;
    activeObjectIdx = GunNumber - 1;
    UpdateLockState();
    UpdateDisplay();
}

void GunSelectionHandler::Browse(int step) {
    menu::playClick();
    const int count = static_cast<int>(buses.size());
    if (count == 0) return;
    activeObjectIdx = (activeObjectIdx + step + count) % count;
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

void GunSelectionHandler::UpdateLockState() {
    engine::Text* label = price.get();
    engine::GameObject* group = label != nullptr && label->transform().parent()
                                    ? &label->transform().parent()->gameObject()
                                    : nullptr;
    if (group != nullptr) group->setActive(false);
    engine::setActive(btnSelect, true);
    GameData* data = menu::recordInMemory();
    if (data == nullptr) return;
    if (menu::isLocked(data->Guns, GunNumber - 1)) {
        const size_t i = static_cast<size_t>(GunNumber - 1);
        if (label != nullptr) label->text = std::to_string(i < prices.size() ? prices[i] : 0);
        if (group != nullptr) group->setActive(true);
        engine::setActive(buyButton, true);  // hidden by an earlier purchase
        engine::setActive(btnSelect, false);
    }
    if (engine::Text* t = totalEarning.get()) t->text = std::to_string(data->coins);
}

void GunSelectionHandler::UpdateDisplay() {
    for (const auto& s : specs) engine::setActive(s, false);
    for (const auto& m : buses) engine::setActive(m, false);
    const size_t i = static_cast<size_t>(GunNumber - 1);
    if (i < specs.size()) engine::setActive(specs[i], true);
    if (i < buses.size()) engine::setActive(buses[i], true);
}

void GunSelectionHandler::BuyButton() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayClickSound();
    GameData* data = menu::reloadRecord();
    if (data == nullptr) return;
    const size_t i = static_cast<size_t>(GunNumber - 1);
    const int cost = i < prices.size() ? prices[i] : 0;
    if (data->coins < cost) {
        engine::setActive(lessCoins, true);
        engine::Log::info("yOU DON HAVE ENOUGH  CASH");
        return;
    }
    engine::setActive(buyButton, false);
    data->coins -= cost;
    menu::unlock(data->Guns, GunNumber - 1);
    menu::saveRecord();
    engine::setActive(itemPurechesed, true);
    UpdateLockState();
}

void GunSelectionHandler::SelectVehicle() {
    engine::Log::info("Gun_Select_btn_Pressed");
    engine::setActive(Loading, true);
    GameManager::Instance().CurrentGun = GunNumber;
    world().service<engine::PreferenceStore>().setInt(pref::lastGun.name, GunNumber);
    menu::playClick();
    AdsUtility::hideBigBanner();
    startRoutine(StartLevel());
}

engine::Routine GunSelectionHandler::StartLevel() {
    co_await waitRealtime(kLoadDelay);
    AdsUtility::showAd(false);
    world().loadSceneAsync(kGameplayScene);
}

void GunSelectionHandler::hideItemPurchesed() {
    menu::playClick();
    engine::setActive(itemPurechesed, false);
    engine::setActive(lessCoins, false);
}

void GunSelectionHandler::BackButton() {
    menu::playClick();
    if (AllSelectionHandler* h = AllSelectionHandler::Instance())
        h->HandelSelection(h->gunSelection, h->charactorSelection);
}

}  // namespace patrol
