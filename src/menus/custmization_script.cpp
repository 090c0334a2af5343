/*
 * Lets the player preview, buy and choose textures for one vehicle. SetPanel fills and opens the
 * panel, SetTexture paints the model without saving, BuyTexture pays for the previewed texture,
 * and SelectBynClicked or ClosePanel ends the visit. Coins live in the saved record, while owned
 * and chosen textures live in the preference store under keys made from the item type and vehicle
 * number. The field selectedTextureno links the steps: 0 means no preview, and the stored choice
 * then counts.
 */
#include "menus/custmization_script.hpp"

#include "menus/bike_selection_handler.hpp"

#include <string>

#include "menus/menu_actions.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/preference_store.hpp"
#include "session/pref_keys.hpp"
#include "session/saved_record.hpp"

namespace patrol {

namespace {
// Gives null for an empty image or too few children, so callers can treat a missing lock or
// picture as optional. Index 1 needs at least two children.
engine::GameObject* childOf(const engine::Ref<engine::Image>& image, int index) {
    engine::Image* i = image.get();
    if (i == nullptr || i->transform().childCount() <= index) return nullptr;
    return &i->transform().child(index).gameObject();
}
}  // namespace

// Looks up a 1-based vehicle number among the groups of this panel's type. A group that is too
// short is passed over, so a later one of the same type can still answer; number 0 or one beyond
// them gives null.
const ItemData* CustmizationScript::vehicle(int n) const {
    for (const Items& entry : items) {
        if (entry.itemType != itemType) continue;
        if (n >= 1 && static_cast<size_t>(n) <= entry.items.size())
            return &entry.items[static_cast<size_t>(n - 1)];
    }
    return nullptr;
}

// Texture 1 never consults the store. Any other texture counts as owned only when its stored value
// is exactly 1.
bool CustmizationScript::owned(int k) const {
    if (k == 1) return true;
    return world().service<engine::PreferenceStore>().getInt(
               pref::textureOwnedKey(itemType, currentItemNo, k), pref::kTextureOwnedDefault) == 1;
}

void CustmizationScript::onEnable() {
    if (const GameData* data = reloadSaved()) {
        if (engine::Text* t = coins.get()) t->text = std::to_string(data->coins);
    }
}

void CustmizationScript::SetPanel() {
    menu::playClick();
    // These objects stay hidden while the panel is open; SelectBynClicked and ClosePanel both show
    // them again.
    for (const auto& o : btnOffONCustmization) engine::setActive(o, false);
    const ItemData* data = vehicle(currentItemNo);
    for (size_t k = 1; k <= texturesBtnImages.size(); ++k) {
        const auto& button = texturesBtnImages[k - 1];
        if (engine::GameObject* picture = childOf(button, 1); picture != nullptr && data != nullptr) {
            // Buttons and sprites are separate lists, so a button beyond the last sprite keeps the
            // picture it had.
            if (auto* image = picture->getComponent<engine::Image>();
                image && k <= data->itemTextureSprite.size()) {
                image->sprite = data->itemTextureSprite[k - 1];
            }
        }
        if (engine::GameObject* lock = childOf(button, 0)) lock->setActive(!owned(static_cast<int>(k)));
    }
    // Buying stays hidden until SetTexture previews a texture that is not owned.
    engine::setActive(buyBtn, false);
    showMarks();
    engine::setActive(CustmizePanel, true);
}

void CustmizationScript::showMarks() {
    // The frame follows the preview and the text follows the stored choice. With texture 1 stored
    // and owned texture 3 previewed, the frame is on button 3 while "In use" stays on button 1.
    const int chosen = world().service<engine::PreferenceStore>().getInt(
        pref::textureKey(itemType, currentItemNo), pref::kTextureDefault);
    const int shown = selectedTextureno >= 1 ? selectedTextureno : chosen;
    for (size_t i = 0; i < texturesBtnImages.size(); ++i) {
        const engine::Image* button = texturesBtnImages[i].get();
        if (button == nullptr) continue;
        const int k = static_cast<int>(i + 1);
        if (engine::Transform* frame = button->transform().find("Selected"))
            frame->gameObject().setActive(k == shown);
        if (engine::Transform* state = button->transform().find("State")) {
            if (auto* text = state->gameObject().getComponent<engine::Text>())
                text->text = !owned(k) ? "" : (k == chosen ? kInUse : kOwned);
        }
    }
}

// Only the material and the selection field change here; the preference is written in
// SelectBynClicked, which is why ClosePanel can undo a preview. A number without a texture leaves
// the material as it is.
void CustmizationScript::SetTexture(int k) {
    menu::playClick();
    selectedTextureno = k;
    const bool have = owned(k);
    engine::setActive(selectBtn, have);
    engine::setActive(buyBtn, !have);
    showMarks();
    const ItemData* data = vehicle(currentItemNo);
    if (data != nullptr && data->itemMaterial && k >= 1 &&
        static_cast<size_t>(k) <= data->itemTextures.size())
        data->itemMaterial->setMainTexture(data->itemTextures[static_cast<size_t>(k - 1)]);
}

void CustmizationScript::BuyTexture() {
    menu::playClick();
    // With no preview, or a texture already owned, no coins are taken and the record is merely
    // read again.
    if (selectedTextureno < 1 || owned(selectedTextureno)) {
        reloadSaved();
        return;
    }
    const int price = texturePrice;
    // Too few coins buy nothing and say so, as the other screens do; a failed write is held and
    // tried again.
    if (const GameData* data = savedInMemory(); data != nullptr && data->coins < price) {
        if (engine::GameObject* dialog = lessCoins.get()) {
            dialog->setActive(true);
            // Over the panel that asked, whatever came first in the screen.
            dialog->transform().setSiblingIndex(
                dialog->transform().parent() != nullptr ? dialog->transform().parent()->childCount() - 1 : 0);
        }
        return;
    }
    // The balance is tested again on the record actually being changed, and returning false
    // refuses the purchase. With 2500 coins and a price of 2000, 500 are left.
    const SavedChange change = modifySaved([price](GameData& d) {
        if (d.coins < price) return false;
        d.coins -= price;
        return true;
    });
    // Ownership is written further down, so a refused payment must leave here or the texture would
    // be given for nothing.
    if (!changeMade(change)) return;
    const std::string balance = std::to_string(savedInMemory()->coins);
    if (engine::Text* t = coins.get()) t->text = balance;
    if (engine::Text* t = headerCoins.get()) t->text = balance;
    // The garage's own balance beside the panel shows the coins left too.
    for (BikeSelectionHandler* garage : world().findObjectsOfType<BikeSelectionHandler>())
        garage->RefreshCoins();
    // This is the value owned() looks for, so it has to be set before showMarks for the button to
    // read as owned.
    world().service<engine::PreferenceStore>().setInt(
        pref::textureOwnedKey(itemType, currentItemNo, selectedTextureno), 1);
    if (selectedTextureno >= 1 && static_cast<size_t>(selectedTextureno) <= texturesBtnImages.size()) {
        if (engine::GameObject* lock =
                childOf(texturesBtnImages[static_cast<size_t>(selectedTextureno - 1)], 0))
            lock->setActive(false);
    }
    engine::setActive(selectBtn, true);
    engine::setActive(buyBtn, false);
    showMarks();
}

void CustmizationScript::SelectBynClicked() {
    menu::playClick();
    for (const auto& o : btnOffONCustmization) engine::setActive(o, true);
    engine::setActive(CustmizePanel, false);
    auto& prefs = world().service<engine::PreferenceStore>();
    const std::string key = pref::textureKey(itemType, currentItemNo);
    // Nothing previewed since the panel was made: keep the texture already chosen.
    const int chosen = selectedTextureno >= 1 ? selectedTextureno : prefs.getInt(key, pref::kTextureDefault);
    // Stored per vehicle, so OnStart can paint the same texture on it again later.
    prefs.setInt(key, chosen);
    showMarks();
}

void CustmizationScript::ClosePanel() {
    menu::playClick();
    for (const auto& o : btnOffONCustmization) engine::setActive(o, true);
    engine::setActive(CustmizePanel, false);
    // Clearing the preview before showMarks lets the frame fall back to the stored texture.
    selectedTextureno = 0;
    OnStart();  // the preview leaves: every vehicle wears its chosen paint again
    showMarks();
}

// Paints every vehicle of this panel's type, not just currentItemNo, with its stored texture.
// Numbers start at 1 within each matching group, as in vehicle().
void CustmizationScript::OnStart() {
    const auto& prefs = world().service<engine::PreferenceStore>();
    for (const Items& entry : items) {
        if (entry.itemType != itemType) continue;
        for (size_t n = 1; n <= entry.items.size(); ++n) {
            const ItemData& data = entry.items[n - 1];
            const int k =
                prefs.getInt(pref::textureKey(itemType, static_cast<int>(n)), pref::kTextureDefault);
            // A stored number outside the texture list leaves that material untouched.
            if (data.itemMaterial && k >= 1 && static_cast<size_t>(k) <= data.itemTextures.size())
                data.itemMaterial->setMainTexture(data.itemTextures[static_cast<size_t>(k - 1)]);
        }
    }
}

}  // namespace patrol
