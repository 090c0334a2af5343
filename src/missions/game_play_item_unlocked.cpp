/*
 * Decides whether the level just played opens a new item, saves the unlock and reveals it on a
 * panel. The rule table says what each mode and level can open; the kinds table says how each type
 * is tested, unlocked, displayed and selected. CheckForNewItemUnlocked() picks one rule against
 * the saved record and leaves its type and number in itemttype and index. OnBtnPress() reads those
 * two, so it belongs after a successful check, and then moves on to the level-complete screen.
 */
#include "missions/game_play_item_unlocked.hpp"

#include <string>

#include "missions/level_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/preference_store.hpp"
#include "session/game_manager.hpp"
#include "session/pref_keys.hpp"
#include "session/saved_record.hpp"

namespace patrol {

namespace {
using Type = GamePlayItemUnlocked::ItemType;
using Rule = GamePlayItemUnlocked::Rule;

// The mode is a template argument so that each instance is a plain function whose address fits the
// table of kinds; the list it works on is the one gameMode() names for that mode.
template <int Mode>
bool vehicleLocked(const GameData& d, int i) {
    return isLocked(d.*gameMode(Mode).vehicles, i);
}
template <int Mode>
void unlockVehicle(GameData& d, int i) {
    unlock(d.*gameMode(Mode).vehicles, i);
}
template <auto List>
bool lockedIn(const GameData& d, int i) {
    return isLocked(d.*List, i);
}
template <auto List>
void unlockIn(GameData& d, int i) {
    unlock(d.*List, i);
}
// A mode is announced while its chapter has not got past level 1.
bool chapterLocked(const GameData& d, int chapter) {
    // A missing list or an index outside it counts as locked, so the mode is still announced. With
    // unlockLevels at 1 the chapter is locked, and at 2 it no longer is.
    if (!d.chapters || chapter < 0 || static_cast<size_t>(chapter) >= d.chapters->size()) return true;
    const auto& c = (*d.chapters)[static_cast<size_t>(chapter)];
    return !c || c->unlockLevels <= 1;
}
// Fills the unlock slot for chapters, so the table holds a callable function in each row.
void announceOnly(GameData&, int) {}  // the mode button opens by progress

/// What the reveal does with each kind of item.
struct Kind {
    Type type;
    /// The reveal panel's display group.
    engine::Ref<engine::GameObject> GamePlayItemUnlocked::*group;
    /// For a vehicle, its mode (its saved list and remembered choice are the mode's); else 0.
    int mode;
    /// For a vehicle, the heading of its reveal.
    const char* heading;
    // Both functions of a row must work on the same saved list; otherwise an item would be
    // unlocked in one place and still be found locked in the other.
    bool (*locked)(const GameData&, int element);
    void (*unlock)(GameData&, int element);
    /// What Select makes of the item: the session's choice and its preference key (none for a mode).
    int GameManager::*choice;
    const pref::IntKey* lastSelection;
};

const std::vector<Kind>& kinds() {
    using G = GamePlayItemUnlocked;
    // The rows are positional and follow the field order of Kind. The vehicle types share the
    // session choice CurrentBike, while the remembered preference is separate for each mode.
    static const std::vector<Kind> table = {
        {Type::Bike, &G::Bikes, kBikeMode, "NEW BIKE UNLOCKED", vehicleLocked<kBikeMode>,
         unlockVehicle<kBikeMode>, &GameManager::CurrentBike, gameMode(kBikeMode).lastSelection},
        {Type::Car, &G::cars, kBoatMode, "NEW CAR UNLOCKED", vehicleLocked<kBoatMode>,
         unlockVehicle<kBoatMode>, &GameManager::CurrentBike, gameMode(kBoatMode).lastSelection},
        {Type::Boat, &G::boats, kDogMode, "NEW BOAT UNLOCKED", vehicleLocked<kDogMode>,
         unlockVehicle<kDogMode>, &GameManager::CurrentBike, gameMode(kDogMode).lastSelection},
        {Type::truck, &G::trucks, kJeepMode, "NEW JEEP UNLOCKED", vehicleLocked<kJeepMode>,
         unlockVehicle<kJeepMode>, &GameManager::CurrentBike, gameMode(kJeepMode).lastSelection},
        {Type::hele, &G::hele, kHeliMode, "NEW HELI UNLOCKED", vehicleLocked<kHeliMode>,
         unlockVehicle<kHeliMode>, &GameManager::CurrentBike, gameMode(kHeliMode).lastSelection},
        {Type::Gun, &G::guns, 0, nullptr, lockedIn<&GameData::Guns>, unlockIn<&GameData::Guns>,
         &GameManager::CurrentGun, &pref::lastGun},
        {Type::Cop, &G::Charactors, 0, nullptr, lockedIn<&GameData::character>,
         unlockIn<&GameData::character>, &GameManager::CurrentChracter, &pref::lastCop},
        {Type::chapter, &G::chapter, 0, nullptr, chapterLocked, announceOnly, nullptr, nullptr},
    };
    return table;
}

const Kind& kindOf(Type type) {
    for (const Kind& k : kinds()) {
        if (k.type == type) return k;
    }
    // A type without a row falls back to the last one, the chapter row, which unlocks nothing and
    // has no choice to set. Keep that row last when adding kinds.
    return kinds().back();
}

std::vector<Rule> buildTable() {
    std::vector<Rule> t;
    // Levels 5, 10, 15 and 17 open the next vehicle of the mode.
    const int vehicleLevels[] = {5, 10, 15, 17};
    for (int step = 0; step < 4; ++step) {
        const int level = vehicleLevels[step];
        // Element 0 gets no vehicle row, so the first vehicle of a mode is not announced: level 5
        // opens element 1 and level 17 opens element 4.
        const int element = step + 1;
        for (const Kind& k : kinds()) {
            // Mode 0 marks guns, cops and chapters, which have their own rows below. The five
            // vehicle kinds at four levels give 20 rows.
            if (k.mode == 0) continue;
            // The first helicopter to unlock is the heli-bike.
            const char* heading = k.type == Type::hele && level == 5 ? "NEW HELIbike UNLOCKED" : k.heading;
            t.push_back({k.mode, level, k.type, element, heading, element});
        }
    }
    t.push_back({1, 3, Type::Gun, 1, "NEW GUN UNLOCKED", 1});
    t.push_back({1, 12, Type::Gun, 2, "NEW GUN UNLOCKED", 2});
    t.push_back({2, 6, Type::Gun, 3, "NEW GUN UNLOCKED", 3});
    t.push_back({2, 14, Type::Gun, 4, "NEW GUN UNLOCKED", 4});
    t.push_back({3, 8, Type::Gun, 5, "NEW GUN UNLOCKED", 5});
    t.push_back({3, 16, Type::Gun, 6, "NEW GUN UNLOCKED", 6});
    t.push_back({1, 7, Type::Cop, 1, "NEW COP UNLOCKED", 1});
    t.push_back({1, 19, Type::Cop, 2, "NEW COP UNLOCKED", 2});
    t.push_back({2, 12, Type::Cop, 3, "NEW COP UNLOCKED", 3});
    t.push_back({3, 16, Type::Cop, 4, "NEW COP UNLOCKED", 4});
    // A chapter's place in the saved list differs from its place among the reveal models, so the
    // two numbers of these rows are not equal as they are above.
    t.push_back({1, 8, Type::chapter, 5, "HELI MODE UNLOCKED", 0});
    t.push_back({2, 8, Type::chapter, 4, "PRADO MODE UNLOCKED", 1});
    return t;
}
}  // namespace

const std::vector<Rule>& GamePlayItemUnlocked::unlockTable() {
    static const std::vector<Rule> table = buildTable();
    return table;
}

// Table order decides when several rules match, and one item is returned per call. Mode 3 at level
// 16 has both gun 6 and cop 4: the gun comes first, and the cop is found by a later check once the
// gun is open.
std::optional<Rule> GamePlayItemUnlocked::firstUnlock(const GameData& data, int mode, int level) {
    for (const Rule& r : unlockTable()) {
        if (r.mode == mode && r.level == level && kindOf(r.type).locked(data, r.element)) return r;
    }
    return std::nullopt;
}

engine::GameObject* GamePlayItemUnlocked::groupOf(ItemType type) const {
    return (this->*kindOf(type).group).get();
}

bool GamePlayItemUnlocked::IsNewItemUnlocked() {
    engine::Log::info("GamePlayItemUnlocked_IsNewItemUnlocked");
    return CheckForNewItemUnlocked();
}

bool GamePlayItemUnlocked::CheckForNewItemUnlocked() {
    const GameManager& gm = GameManager::Instance();
    std::optional<Rule> rule;
    // A mode is only announced: nothing is saved for it.
    modifySaved([&rule, &gm](GameData& d) {
        // Chosen and unlocked on the same loaded record, then carried out through rule for the
        // panel below. Returning false means there is nothing to write.
        rule = firstUnlock(d, gm.currentMode, gm.CurrentLevel);
        if (!rule || rule->type == Type::chapter) return false;
        kindOf(rule->type).unlock(d, rule->element);
        return true;
    });
    if (!rule) {
        engine::Log::info("GamePlayItemUnlocked_CheckForNewItemUnlocked_End__NO_Item");
        return false;
    }
    // A mode cannot be selected from here, so its panel offers just the OK button.
    if (rule->type == Type::chapter) {
        engine::setActive(notNowbtn, false);
        engine::setActive(slectbtn, false);
        engine::setActive(okbtn, true);
    } else {
        engine::setActive(notNowbtn, true);
        engine::setActive(slectbtn, true);
        engine::setActive(okbtn, false);
    }
    if (engine::Text* t = headingText.get()) t->text = rule->heading;
    itemttype = rule->type;
    // Saved lists count from 0 and the session's choices from 1, so element 1 is selected as 2. A
    // chapter has no choice and gets 0.
    index = rule->type == Type::chapter ? 0 : rule->element + 1;
    engine::GameObject* group = groupOf(rule->type);
    // Without a group or a model at that position the panel still opens with its heading, because
    // the unlock may already be saved.
    if (group != nullptr && rule->model < group->transform().childCount()) {
        ShowItem(group->transform().child(rule->model).gameObject());
    } else {
        engine::setActive(NewItemUnlockedObject, true);
        if (LevelManager* lm = LevelManager::Instance()) lm->HideOrActiveCanvas(true);
    }
    return true;
}

void GamePlayItemUnlocked::ShowItem(engine::GameObject& model) {
    engine::Log::info("GamePlayItemUnlocked_ShowItem");
    if (engine::Transform* parent = model.transform().parent()) {
        // The siblings include the model itself, so it has to be switched on after this loop.
        for (engine::Transform* sibling : parent->children()) sibling->gameObject().setActive(false);
        parent->gameObject().setActive(true);
    }
    model.setActive(true);
    engine::setActive(NewItemUnlockedObject, true);
    if (LevelManager* lm = LevelManager::Instance()) lm->HideOrActiveCanvas(true);
}

void GamePlayItemUnlocked::OnBtnPress(bool isSelected) {
    const std::string flag = isSelected ? "True" : "False";
    engine::Log::info("GamePlayItemUnlocked_OnBtnPress_Event_Start__" + flag);
    const Kind& kind = kindOf(itemttype);
    // Pressing Not now skips just the selection; the item was unlocked by the earlier check and
    // stays so. A chapter has a null choice and sets nothing whichever button is pressed.
    if (isSelected && kind.choice != nullptr) {
        GameManager::Instance().*kind.choice = index;
        if (kind.lastSelection != nullptr)
            world().service<engine::PreferenceStore>().setInt(kind.lastSelection->name, index);
    }
    engine::setActive(NewItemUnlockedObject, false);
    // The level-complete screen follows whichever button closed the panel.
    if (LevelManager* lm = LevelManager::Instance()) lm->ShowLevelComplete();
    engine::Log::info("GamePlayItemUnlocked_OnBtnPress_Event_End__" + flag);
}

}  // namespace patrol
