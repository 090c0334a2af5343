/*
 * Runs one row of garage items for a screen that lends its widgets: remembers and steps the
 * position, shows one item, and sells it. browse() works on a 0-based index, while the other
 * methods take 1-based item numbers. The header's showLockState() first puts the screen in its
 * owned look, then showLocked() overrides that for a locked item; buy() goes through pay() and
 * then refreshes the same way.
 */
#include "menus/selection_shelf.hpp"

#include <string>

#include "menus/menu_actions.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/preference_store.hpp"

namespace patrol::menu {

int SelectionShelf::remembered(const pref::IntKey* key) const {
    if (key == nullptr) return 1;
    const int number =
        engine::World::current().service<engine::PreferenceStore>().getInt(key->name, key->defaultValue);
    // An empty row also gives 1, which display() tolerates.
    return number >= 1 && number <= static_cast<int>(models.size()) ? number : 1;
}

bool SelectionShelf::browse(int& index, int step) const {
    playClick();
    const int count = static_cast<int>(models.size());
    if (count == 0) return false;
    // Adding count keeps a step back from going negative: with 3 items, index 0 and step -1 give
    // (0 - 1 + 3) % 3 = 2. A step below -count would still go negative.
    index = (index + step + count) % count;
    return true;
}

void SelectionShelf::display(int number) const {
    for (const auto& s : specs) engine::setActive(s, false);
    for (const auto& m : models) engine::setActive(m, false);
    // Number 0 wraps to a huge index, so the bounds checks below reject it and nothing is shown.
    const size_t i = static_cast<size_t>(number - 1);
    if (i < specs.size()) engine::setActive(specs[i], true);
    if (i < models.size()) engine::setActive(models[i], true);
}

int SelectionShelf::priceOf(int number) const {
    const size_t i = static_cast<size_t>(number - 1);
    return i < prices.size() ? prices[i] : 0;
}

engine::GameObject* SelectionShelf::priceGroup() const {
    engine::Text* label = price.get();
    return label != nullptr && label->transform().parent() ? &label->transform().parent()->gameObject()
                                                           : nullptr;
}

// The price group hidden and Select shown, as for an item the player owns.
GameData* SelectionShelf::showUnlocked() const {
    if (engine::GameObject* group = priceGroup()) group->setActive(false);
    // The vehicle screen's price is on its Buy button itself, not in a group around it.
    engine::setActive(buyButton, false);
    engine::setActive(btnSelect, true);
    return savedInMemory();
}

void SelectionShelf::showLocked(int number) const {
    if (engine::Text* label = price.get()) label->text = std::to_string(priceOf(number));
    if (engine::GameObject* group = priceGroup()) group->setActive(true);
    // A purchase hid the Buy button; the next locked item needs it again.
    engine::setActive(buyButton, true);
    engine::setActive(btnSelect, false);
}

void SelectionShelf::showCoins(const GameData& data) const {
    if (engine::Text* t = totalEarning.get()) t->text = std::to_string(data.coins);
}

bool SelectionShelf::pay(int number, const std::function<void(GameData&)>& grant) const {
    if (buyAnnounced) playClick();
    const int cost = priceOf(number);
    // The coins are checked inside the change, so the test and the deduction see the same record.
    // With 500 coins and a price of 300, 200 remain.
    const SavedChange change = modifySaved([cost, &grant](GameData& d) {
        if (d.coins < cost) return false;
        d.coins -= cost;
        grant(d);
        return true;
    });
    if (change == SavedChange::Declined) {
        engine::setActive(lessCoins, true);
        if (buyAnnounced) engine::Log::info("yOU DON HAVE ENOUGH  CASH");
        return false;
    }
    // Only a declined sale shows the coins notice; a change that was not made for another reason
    // ends here, without the purchase notice.
    if (!changeMade(change)) return false;
    engine::setActive(buyButton, false);
    engine::setActive(itemPurechesed, true);
    return true;
}

void SelectionShelf::hideNotices() const {
    playClick();
    engine::setActive(itemPurechesed, false);
    engine::setActive(lessCoins, false);
}

}  // namespace patrol::menu
