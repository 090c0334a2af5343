#pragma once
// The character screen of the garage scene: browse the police officers, buy a locked one with
// coins, select one and go on to the gun screen.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace patrol {

namespace menu {
struct SelectionShelf;
}

class CharacterSelectionHandler final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> character;
    std::vector<engine::Ref<engine::GameObject>> specs;
    std::vector<int> prices;
    /// The price text; its parent is the price group shown for a locked character.
    engine::Ref<engine::Text> price;
    engine::Ref<engine::GameObject> buyButton;
    engine::Ref<engine::GameObject> btnSelect;
    engine::Ref<engine::Text> totalEarning;
    engine::Ref<engine::GameObject> itemPurechesed;
    engine::Ref<engine::GameObject> lessCoins;
    engine::Ref<engine::Button> backbutton;
    /// 1-based number of the character on display; kept for the whole process.
    static int characterNumber;
    int activeObjectIdx = 0;

    void LeftFun();
    void RightFun();
    void BuyButton();
    void SelectVehicle();
    void hideItemPurchesed();
    void BackButton();

    void onEnable() override;

    static constexpr const char* kMenuScene = "Menu & selections";

private:
    void Browse(int step);
    void UpdateLockState();
    void UpdateDisplay();
    menu::SelectionShelf shelf() const;
    bool menuBackAdded_ = false;
};

}  // namespace patrol
