#pragma once
// The paint panel of one vehicle in the garage: preview each texture on the vehicle, buy the
// ones not owned for coins, choose one. Texture 1 of every vehicle is free and always owned.
// Each texture button may carry two marks, found by name: "Selected" (shown on the texture on
// the model) and the text "State" ("In use" for the chosen texture, "Owned" for the others the
// player has, empty while the lock with its price shows).
#include <vector>

#include "missions/level_data.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "session/item_type.hpp"

namespace patrol {

class CustmizationScript final : public engine::Behaviour {
public:
    ItemType itemType = ItemType::Bike;
    /// The vehicle this panel serves (1-based).
    int currentItemNo = 1;
    std::vector<Items> items;
    /// Texture button k at element k - 1: child 0 its lock, child 1 its picture.
    std::vector<engine::Ref<engine::Image>> texturesBtnImages;
    engine::Ref<engine::GameObject> CustmizePanel;
    std::vector<engine::Ref<engine::GameObject>> btnOffONCustmization;
    engine::Ref<engine::GameObject> selectBtn;
    engine::Ref<engine::GameObject> buyBtn;
    engine::Ref<engine::Text> coins;
    /// The screen's own balance in its header, kept in step after a purchase (may be empty).
    engine::Ref<engine::Text> headerCoins;
    /// The screen's "Not enough coins" dialogue, shown when a paint costs more than the balance.
    engine::Ref<engine::GameObject> lessCoins;
    /// Texture last previewed (1-based); 0 until one is.
    int selectedTextureno = 0;
    /// Coins a texture costs (the shop table's price).
    int texturePrice = kTexturePrice;

    void SetPanel();
    void SetTexture(int k);
    void BuyTexture();
    void SelectBynClicked();
    /// Closes the panel without choosing: the vehicle goes back to the paint it wears.
    void ClosePanel();
    void OnStart();

    void onEnable() override;

    static constexpr int kTexturePrice = 2000;
    /// The "State" texts of the texture buttons.
    static constexpr const char* kInUse = "In use";
    static constexpr const char* kOwned = "Owned";

private:
    void showMarks();
    const ItemData* vehicle(int n) const;
    bool owned(int k) const;
};

}  // namespace patrol
