#pragma once
// The vehicle garage, the first screen of the garage scene: browse the vehicles of the mode,
// see each one's figures and lock, buy a locked one with coins, select one for the level.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/packages/cinematic/virtual_camera.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace patrol {

namespace menu {
struct SelectionShelf;
}

class BikeSelectionHandler final : public engine::Behaviour {
public:
    /// Price of vehicle n at element n - 1, the same list for every mode.
    std::vector<int> vehiclePrices;
    std::vector<engine::Ref<engine::GameObject>> bikes;
    std::vector<engine::Ref<engine::GameObject>> boat;
    std::vector<engine::Ref<engine::GameObject>> dogs;
    /// Jeep mode's and heli mode's showroom models.
    std::vector<engine::Ref<engine::GameObject>> jeeps;
    std::vector<engine::Ref<engine::GameObject>> helis;
    /// Figures panel of vehicle n at element n - 1, shared by all modes.
    std::vector<engine::Ref<engine::GameObject>> specs;
    engine::Ref<engine::VirtualCamera> boatCam;
    engine::Ref<engine::GameObject> boatSelection;
    engine::Ref<engine::GameObject> buyButton;
    engine::Ref<engine::GameObject> btnSelect;
    engine::Ref<engine::Text> totalEarning;
    engine::Ref<engine::GameObject> itemPurechesed;
    engine::Ref<engine::GameObject> lessCoins;
    /// 1-based number of the vehicle on display; kept for the whole process.
    static int vehcileNumber;
    int activeObjectIdx = 0;

    void LeftFun();
    void RightFun();
    void BuyButton();
    void SelectVehicle();
    void hideItemPurchesed();
    void BackButton();
    /// The coins shown again from the record (a paint bought on this screen's panel).
    void RefreshCoins() { UpdateLockState(); }

    void onEnable() override;

private:
    const std::vector<engine::Ref<engine::GameObject>>& displayList() const;
    /// Whether a paint panel is open over the screen: the vehicle on show stays while it is.
    bool paintPanelOpen() const;
    void Browse(int step);
    void UpdateLockState();
    void UpdateDisplay();
    menu::SelectionShelf shelf() const;
    int displayMode_ = 1;
    /// The Buy button's first child's text, which shows the price.
    engine::Ref<engine::Text> price_;
};

}  // namespace patrol
