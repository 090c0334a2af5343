#pragma once
// What a level unlocks, and the panel that announces it after a victory. The unlock table says
// which vehicle, gun, cop or mode a level of a mode opens; the first rule whose item is still
// locked fires, saves the unlock and shows the item on the reveal panel, where Select makes it
// the current choice at once. The panel's buttons then go on to the victory panel.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/text.hpp"
#include "session/game_data.hpp"

namespace patrol {

class GamePlayItemUnlocked final : public engine::Behaviour {
public:
    enum class ItemType { Bike = 0, Car = 1, Boat = 2, Cop = 3, Gun = 4, truck = 5, hele = 6, chapter = 7 };

    /// One row of the unlock table.
    struct Rule {
        int mode;
        int level;
        ItemType type;
        /// Element of the saved list (vehicles, guns, cops); for a mode rule, the chapter whose
        /// unlockLevels must be at most 1.
        int element;
        const char* heading;
        /// Child of the display group that shows the item.
        int model;
    };
    /// The rules in the order they are tried.
    static const std::vector<Rule>& unlockTable();
    /// The first rule that fires for `mode` and `level` against `data`, or none.
    static std::optional<Rule> firstUnlock(const GameData& data, int mode, int level);

    engine::Ref<engine::GameObject> guns;
    engine::Ref<engine::GameObject> Bikes;
    engine::Ref<engine::GameObject> Charactors;
    engine::Ref<engine::GameObject> cars;
    engine::Ref<engine::GameObject> boats;
    engine::Ref<engine::GameObject> trucks;
    engine::Ref<engine::GameObject> hele;
    engine::Ref<engine::GameObject> chapter;
    engine::Ref<engine::GameObject> NewItemUnlockedObject;
    engine::Ref<engine::Text> headingText;
    engine::Ref<engine::GameObject> slectbtn;
    engine::Ref<engine::GameObject> notNowbtn;
    engine::Ref<engine::GameObject> okbtn;

    /// Runs the unlock table; shows the reveal panel and returns true when an item was unlocked.
    bool IsNewItemUnlocked();
    /// Shows `model` (and its group) on the reveal panel, over the hidden HUD.
    void ShowItem(engine::GameObject& model);
    /// The panel's buttons: Select passes true, Not-now and OK false.
    void OnBtnPress(bool isSelected);

    ItemType itemType() const { return itemttype; }
    int selectionNumber() const { return index; }

private:
    bool CheckForNewItemUnlocked();
    engine::GameObject* groupOf(ItemType type) const;

    ItemType itemttype = ItemType::Bike;
    int index = 0;
};

}  // namespace patrol
