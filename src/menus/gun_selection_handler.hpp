#pragma once
// The gun screen of the garage scene, the last one before a level: browse the guns, buy a
// locked one with coins, select one and start the level. A few levels are played with the
// first gun and skip this screen.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/text.hpp"

namespace patrol {

namespace menu {
struct SelectionShelf;
}

class GunSelectionHandler final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> buses;  // the gun models, gun n at n - 1
    std::vector<engine::Ref<engine::GameObject>> specs;
    std::vector<int> prices;
    engine::Ref<engine::Text> price;
    engine::Ref<engine::GameObject> buyButton;
    engine::Ref<engine::GameObject> btnSelect;
    engine::Ref<engine::Text> totalEarning;
    engine::Ref<engine::GameObject> itemPurechesed;
    engine::Ref<engine::GameObject> lessCoins;
    /// 1-based number of the gun on display; starts at 1 with each garage scene.
    int GunNumber = 1;
    int activeObjectIdx = 0;
    /// The overlay shown while the level loads.
    engine::Ref<engine::GameObject> Loading;

    void LeftFun();
    void RightFun();
    void BuyButton();
    void SelectVehicle();
    void hideItemPurchesed();
    void BackButton();

    /// True for the levels played without a choice of gun.
    static bool skipsGunChoice(int mode, int level);

    void onEnable() override;

    static constexpr int kGameplayScene = 2;
    static constexpr float kLoadDelay = 1.5f;

private:
    void Browse(int step);
    void UpdateLockState();
    void UpdateDisplay();
    menu::SelectionShelf shelf() const;
    engine::Routine StartLevel();
};

}  // namespace patrol
