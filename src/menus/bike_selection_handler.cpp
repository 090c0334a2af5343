/*
 * Runs the garage by keeping one vehicle number in step with the models, figures panels, prices
 * and lock state. onEnable picks the list for the current mode and restores the number remembered
 * for it; browsing then moves the number, and each move refreshes first the lock state and then
 * the display. The number counts from 1 while activeObjectIdx and the lists count from 0, so the
 * two always change together. Buying alters the saved record, while selecting stores a preference
 * and hands the number to GameManager.
 */
#include "menus/bike_selection_handler.hpp"

#include <string>

#include "menus/all_selection_handler.hpp"
#include "menus/menu_actions.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/preference_store.hpp"
#include "services/ads_utility.hpp"
#include "session/game_manager.hpp"
#include "session/game_mode.hpp"
#include "session/pref_keys.hpp"

namespace patrol {

int BikeSelectionHandler::vehcileNumber = 1;

namespace {

// Switches the object that the models of a list hang under, found through the first entry. An
// empty list or an unset first entry changes nothing.
void showParentOf(const std::vector<engine::Ref<engine::GameObject>>& list, bool on) {
    if (list.empty() || !list.front()) return;
    if (engine::Transform* parent = list.front()->transform().parent()) parent->gameObject().setActive(on);
}
}  // namespace

std::vector<engine::Ref<engine::GameObject>>& BikeSelectionHandler::displayList() {
    if (displayMode_ == kBoatMode) return boat;
    if (displayMode_ == kDogMode) return dogs;
    return bikes;  // bike mode; jeep and heli mode have no garage of their own and show the bikes
}

void BikeSelectionHandler::onEnable() {
    GameManager& gm = GameManager::Instance();
    if (gm.currentMode == kFreeMode) {
        // Free mode passes over the garage: the select button's listeners run as if it had been
        // pressed, and nothing else on this screen is set up.
        if (btnSelect) {
            if (auto* b = btnSelect->getComponent<engine::Button>()) b->onClick.invoke();
        }
        return;
    }
    showParentOf(bikes, false);
    showParentOf(boat, false);
    showParentOf(dogs, false);
    auto& prefs = world().service<engine::PreferenceStore>();
    displayMode_ = gm.currentMode;
    // Each mode remembers its own number. The key names do not follow the mode names: boat mode
    // uses lastCar and dog mode lastBoat. SelectVehicle writes the same pairs, so a change to one
    // has to be made in the other as well.
    switch (gm.currentMode) {
        case kBoatMode:
            vehcileNumber = prefs.getInt(pref::lastCar.name, pref::lastCar.defaultValue);
            engine::setActive(boatSelection, true);
            break;
        case kDogMode:
            vehcileNumber = prefs.getInt(pref::lastBoat.name, pref::lastBoat.defaultValue);
            break;
        case kJeepMode:
            vehcileNumber = prefs.getInt(pref::lastTruck.name, pref::lastTruck.defaultValue);
            break;
        case kHeliMode:
            vehcileNumber = prefs.getInt(pref::lastHele.name, pref::lastHele.defaultValue);
            break;
        default:
            vehcileNumber = prefs.getInt(pref::lastBike.name, pref::lastBike.defaultValue);
            break;
    }
    // A remembered number the list does not have (an edited or older preference) shows the first.
    const int count = static_cast<int>(displayList().size());
    if (vehcileNumber < 1 || vehcileNumber > count) vehcileNumber = 1;
    // UpdateLockState reads only the record in memory, so the reload has to come before it.
    menu::reloadRecord();
    showParentOf(displayList(), true);
    activeObjectIdx = vehcileNumber - 1;
    UpdateLockState();
    UpdateDisplay();
}

void BikeSelectionHandler::Browse(int step) {
    menu::playClick();
    const int count = static_cast<int>(displayList().size());
    if (count == 0) return;
    // Adding count keeps the left side from going below zero before the remainder is taken. With
    // four vehicles, a step left from index 0 gives (0 - 1 + 4) % 4 = 3, and a step right from 3
    // gives 8 % 4 = 0.
    activeObjectIdx = (activeObjectIdx + step + count) % count;
    vehcileNumber = activeObjectIdx + 1;
    UpdateLockState();
    UpdateDisplay();
}

void BikeSelectionHandler::LeftFun() {
    Browse(-1);
}

void BikeSelectionHandler::RightFun() {
    Browse(+1);
}

// Starts from the look of an owned vehicle and turns to the buy button only when the record says
// the vehicle is locked. Without a record the select button therefore stays, and the coin total
// keeps its old text.
void BikeSelectionHandler::UpdateLockState() {
    engine::setActive(btnSelect, true);
    engine::setActive(buyButton, false);
    GameData* data = menu::recordInMemory();
    if (data == nullptr) return;
    auto* list = menu::vehiclesOfMode(*data, displayMode_);
    if (list != nullptr && menu::isLocked(*list, vehcileNumber - 1)) {
        if (engine::GameObject* buy = buyButton.get()) {
            const size_t i = static_cast<size_t>(vehcileNumber - 1);
            const int price = i < vehiclePrices.size() ? vehiclePrices[i] : 0;
            if (buy->transform().childCount() > 0) {
                if (auto* label = buy->transform().child(0).gameObject().getComponent<engine::Text>())
                    label->text = std::to_string(price);
            }
        }
        engine::setActive(btnSelect, false);
        engine::setActive(buyButton, true);
    }
    if (engine::Text* t = totalEarning.get()) t->text = std::to_string(data->coins);
}

// Boats all stay visible and the camera moves to the chosen one, while in the other modes only the
// chosen model is shown. The figures panel is set before the model list is checked, so it appears
// even when there is no model for the number.
void BikeSelectionHandler::UpdateDisplay() {
    for (const auto& s : specs) engine::setActive(s, false);
    auto& list = displayList();
    for (const auto& model : list) engine::setActive(model, displayMode_ == kBoatMode);
    const size_t i = static_cast<size_t>(vehcileNumber - 1);
    if (i < specs.size()) engine::setActive(specs[i], true);
    if (i >= list.size()) return;
    if (displayMode_ == kBoatMode) {
        if (engine::VirtualCamera* cam = boatCam.get(); cam != nullptr && list[i])
            cam->followAndLookAt(list[i]->transform());
    }
    engine::setActive(list[i], true);
}

void BikeSelectionHandler::BuyButton() {
    // Load, change, save at once: the purchase is made against the file, as every writer does.
    GameData* data = menu::reloadRecord();
    if (data == nullptr) return;
    const size_t i = static_cast<size_t>(vehcileNumber - 1);
    const int price = i < vehiclePrices.size() ? vehiclePrices[i] : 0;
    if (data->coins < price) {
        engine::setActive(lessCoins, true);
        return;
    }
    // Looked up before the coins are taken, so a mode without a vehicle list costs the player
    // nothing.
    auto* list = menu::vehiclesOfMode(*data, displayMode_);
    if (list == nullptr) return;
    data->coins -= price;
    engine::setActive(itemPurechesed, true);
    menu::unlock(*list, vehcileNumber - 1);
    // One save after both changes keeps the payment and the unlock together in the record.
    menu::saveRecord();
    UpdateLockState();
    UpdateDisplay();
}

void BikeSelectionHandler::SelectVehicle() {
    menu::playClick();
    auto& prefs = world().service<engine::PreferenceStore>();
    const int mode = GameManager::Instance().currentMode;
    if (mode == kBikeMode) prefs.setInt(pref::lastBike.name, vehcileNumber);
    if (mode == kBoatMode) prefs.setInt(pref::lastCar.name, vehcileNumber);
    if (mode == kDogMode) prefs.setInt(pref::lastBoat.name, vehcileNumber);
    if (mode == kJeepMode) prefs.setInt(pref::lastTruck.name, vehcileNumber);
    if (mode == kHeliMode) prefs.setInt(pref::lastHele.name, vehcileNumber);
    // Set whatever the mode is, whereas a mode outside the five above stores no preference.
    GameManager::Instance().CurrentBike = vehcileNumber;
    if (AllSelectionHandler* h = AllSelectionHandler::Instance())
        h->HandelSelection(h->vehicalSelection, h->charactorSelection);
}

void BikeSelectionHandler::hideItemPurchesed() {
    menu::playClick();
    engine::setActive(itemPurechesed, false);
    engine::setActive(lessCoins, false);
}

void BikeSelectionHandler::BackButton() {
    engine::Log::info("BikeSelectionHandler_Back_btn");
    menu::playClick();
    AdsUtility::hideBigBanner();
    if (AllSelectionHandler* h = AllSelectionHandler::Instance())
        h->HandelSelection(h->vehicalSelection, h->levelsSelection);
}

}  // namespace patrol
