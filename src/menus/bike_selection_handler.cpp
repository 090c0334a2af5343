/*
 * Runs the garage screen by combining the current mode's model list with the shared specs, prices
 * and labels into a SelectionShelf, which does the browsing, locking and buying. onEnable() picks
 * the mode and the remembered vehicle, and the later button calls rely on that state.
 * vehcileNumber counts from 1 and activeObjectIdx from 0, and both must move together. Selecting
 * or going back hands over to AllSelectionHandler.
 */
#include "menus/bike_selection_handler.hpp"

#include "menus/custmization_script.hpp"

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
#include "session/saved_record.hpp"

namespace patrol {

int BikeSelectionHandler::vehcileNumber = 1;

namespace {

// Switches a whole showroom through the parent of its first model, so the models of a list are
// expected to share that parent. An empty list or a missing first model changes nothing.
void showParentOf(const std::vector<engine::Ref<engine::GameObject>>& list, bool on) {
    if (list.empty() || !list.front()) return;
    if (engine::Transform* parent = list.front()->transform().parent()) parent->gameObject().setActive(on);
}
}  // namespace

const std::vector<engine::Ref<engine::GameObject>>& BikeSelectionHandler::displayList() const {
    // The item type's name does not match the list's: Car shows boat, Boat shows dogs and Truck
    // shows jeeps. A type without a case falls back to bikes.
    switch (gameMode(displayMode_).paintPanel) {
        case ItemType::Car:
            return boat;
        case ItemType::Boat:
            return dogs;
        case ItemType::Truck:
            return jeeps;
        case ItemType::hele:
            return helis;
        default:
            return bikes;
    }
}

// Built anew on each call, so it picks up the present displayMode_ and price_.
menu::SelectionShelf BikeSelectionHandler::shelf() const {
    return {displayList(), specs,        vehiclePrices,  price_,    buyButton,
            btnSelect,     totalEarning, itemPurechesed, lessCoins, false};
}

void BikeSelectionHandler::onEnable() {
    GameManager& gm = GameManager::Instance();
    // Free mode skips the garage by pressing Select at once. It returns before displayMode_,
    // price_ and vehcileNumber are set up, so these keep their earlier values.
    if (gm.currentMode == kFreeMode) {
        if (btnSelect) {
            if (auto* b = btnSelect->getComponent<engine::Button>()) b->onClick.invoke();
        }
        return;
    }
    showParentOf(bikes, false);
    showParentOf(boat, false);
    showParentOf(dogs, false);
    showParentOf(jeeps, false);
    showParentOf(helis, false);
    // Must come before the first shelf() call below, because displayList() chooses its models by
    // this mode.
    displayMode_ = gm.currentMode;
    if (displayMode_ == kBoatMode) engine::setActive(boatSelection, true);
    vehcileNumber = shelf().remembered(gameMode(displayMode_).lastSelection);
    price_.reset();
    if (engine::GameObject* buy = buyButton.get(); buy != nullptr && buy->transform().childCount() > 0)
        price_ = buy->transform().child(0).gameObject().getComponent<engine::Text>();
    reloadSaved();
    showParentOf(displayList(), true);
    activeObjectIdx = vehcileNumber - 1;
    UpdateLockState();
    UpdateDisplay();
}

bool BikeSelectionHandler::paintPanelOpen() const {
    for (const CustmizationScript* paint : world().findObjectsOfType<CustmizationScript>()) {
        // activeInHierarchy() leaves out a panel that is switched on under a hidden parent, so
        // such a panel does not block browsing.
        const engine::GameObject* panel = paint->CustmizePanel.get();
        if (panel != nullptr && panel->activeInHierarchy()) return true;
    }
    return false;
}

void BikeSelectionHandler::Browse(int step) {
    // The open panel sells paint for the vehicle on show: that vehicle stays until it closes.
    if (paintPanelOpen()) return;
    // browse() works on activeObjectIdx directly and the number follows it: index 2 is vehicle 3.
    // When it returns false, the lock state and display stay as they are.
    if (!shelf().browse(activeObjectIdx, step)) return;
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

void BikeSelectionHandler::UpdateLockState() {
    shelf().showLockState(vehcileNumber, gameMode(displayMode_).vehicles);
}

void BikeSelectionHandler::UpdateDisplay() {
    shelf().display(vehcileNumber);
    if (displayMode_ != kBoatMode) return;
    // The quay shows every boat; the camera goes to the chosen one.
    const auto& list = displayList();
    for (const auto& model : list) engine::setActive(model, true);
    const size_t i = static_cast<size_t>(vehcileNumber - 1);
    // The bounds and null tests leave the camera where it was when the mode has no model for this
    // number.
    if (engine::VirtualCamera* cam = boatCam.get(); cam != nullptr && i < list.size() && list[i])
        cam->followAndLookAt(list[i]->transform());
}

void BikeSelectionHandler::BuyButton() {
    // The display is refreshed only when buy() reports true.
    if (shelf().buy(vehcileNumber, gameMode(displayMode_).vehicles)) UpdateDisplay();
}

void BikeSelectionHandler::SelectVehicle() {
    menu::playClick();
    // The mode is read from GameManager because displayMode_ is not updated in free mode. A mode
    // without a lastSelection key stores no preference, and the choice then goes only to
    // CurrentBike.
    if (const pref::IntKey* key = gameMode(GameManager::Instance().currentMode).lastSelection)
        world().service<engine::PreferenceStore>().setInt(key->name, vehcileNumber);
    GameManager::Instance().CurrentBike = vehcileNumber;
    if (AllSelectionHandler* h = AllSelectionHandler::Instance())
        h->HandelSelection(h->vehicalSelection, h->charactorSelection);
}

void BikeSelectionHandler::hideItemPurchesed() {
    shelf().hideNotices();
}

void BikeSelectionHandler::BackButton() {
    engine::Log::info("BikeSelectionHandler_Back_btn");
    menu::playClick();
    AdsUtility::hideBigBanner();
    if (AllSelectionHandler* h = AllSelectionHandler::Instance())
        h->HandelSelection(h->vehicalSelection, h->levelsSelection);
}

}  // namespace patrol
