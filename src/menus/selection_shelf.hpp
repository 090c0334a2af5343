#pragma once
// What the vehicle, officer and gun screens of the garage share: one item of a row shown at a
// time, its price and Buy button while it is locked, Select once it is the player's, and the
// sale.
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"
#include "session/game_data.hpp"
#include "session/pref_keys.hpp"
#include "session/saved_record.hpp"

namespace patrol::menu {

/// The widgets of one such screen, borrowed from its handler for the length of a call.
struct SelectionShelf {
    const std::vector<engine::Ref<engine::GameObject>>& models;  // item n at n - 1
    const std::vector<engine::Ref<engine::GameObject>>& specs;
    const std::vector<int>& prices;
    /// The price text; its parent is the price group shown for a locked item.
    const engine::Ref<engine::Text>& price;
    const engine::Ref<engine::GameObject>& buyButton;
    const engine::Ref<engine::GameObject>& btnSelect;
    const engine::Ref<engine::Text>& totalEarning;
    const engine::Ref<engine::GameObject>& itemPurechesed;
    const engine::Ref<engine::GameObject>& lessCoins;
    /// Buy clicks, and a lack of coins is logged (the officer and gun screens); the vehicle
    /// screen buys without either.
    bool buyAnnounced = true;

    /// The item number remembered under `key`: 1 with no key, or when the row has no item of
    /// that number (an edited or older preference).
    int remembered(const pref::IntKey* key) const;
    /// Moves `index` by `step` round the row, with the click sound; false when the row is empty.
    bool browse(int& index, int step) const;
    /// Shows item `number` (1-based) and its specs, and hides the others.
    void display(int number) const;
    /// Price and Buy for item `number` when `list` of the record locks it, Select otherwise
    /// (always Select with no list), and the player's coins.
    template <class T>
    void showLockState(int number, std::optional<RecordList<T>> GameData::*list) const {
        GameData* data = showUnlocked();
        if (data == nullptr) return;
        if (list != nullptr && isLocked(data->*list, number - 1)) showLocked(number);
        showCoins(*data);
    }
    /// Buys item `number` when the player has its price: the coins paid, the item unlocked in
    /// `list` and saved, the purchase notice shown; too few coins show the notice that says so.
    /// Nothing is sold with no list. True when the item was bought.
    template <class T>
    bool buy(int number, std::optional<RecordList<T>> GameData::*list) const {
        if (list == nullptr) return false;
        if (!pay(number, [list, number](GameData& d) { unlock(d.*list, number - 1); })) return false;
        showLockState(number, list);
        return true;
    }
    /// Closes the purchase notices, with the click sound.
    void hideNotices() const;

private:
    int priceOf(int number) const;
    engine::GameObject* priceGroup() const;
    GameData* showUnlocked() const;
    void showLocked(int number) const;
    void showCoins(const GameData& data) const;
    /// Takes the price of item `number` and makes `grant` in one load-modify-save; true when
    /// the purchase was made.
    bool pay(int number, const std::function<void(GameData&)>& grant) const;
};

}  // namespace patrol::menu
