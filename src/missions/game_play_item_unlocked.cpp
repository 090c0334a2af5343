/*
 * Decides whether a finished level unlocks something, saves the unlock and shows it on a panel
 * before the level-complete screen. `CheckForNewItemUnlocked` reloads the save, finds a matching
 * row in a fixed table and leaves the item's type and index in `itemttype` and `index`.
 * `OnBtnPress` later reads those two to equip the item, so it relies on the check having run
 * first.
 */
#include "missions/game_play_item_unlocked.hpp"

#include <string>

#include "missions/level_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/preference_store.hpp"
#include "session/data_handler.hpp"
#include "session/game_manager.hpp"
#include "session/pref_keys.hpp"
#include "session/save_load_manager.hpp"

namespace patrol {

namespace {
using Type = GamePlayItemUnlocked::ItemType;
using Rule = GamePlayItemUnlocked::Rule;

// A missing list, an index outside it and an empty entry all count as locked, so a save that has
// no record of an item yet can still unlock it.
template <class T>
bool lockedIn(const std::optional<RecordList<T>>& list, int i) {
    if (!list || i < 0 || static_cast<size_t>(i) >= list->size()) return true;
    const auto& e = (*list)[static_cast<size_t>(i)];
    return !e || !e->isUnlock;
}
// Creates whatever the save lacks up to the item. With two entries and `i` 4, default entries 2 to
// 4 are appended and then entry 4 is unlocked. `i` must not be negative: cast to `size_t` it would
// become huge and the list would grow without end.
template <class T>
void unlockIn(std::optional<RecordList<T>>& list, int i) {
    if (!list) list.emplace();
    while (list->size() <= static_cast<size_t>(i)) list->push_back(T{});
    auto& e = (*list)[static_cast<size_t>(i)];
    if (!e) e = T{};
    e->isUnlock = true;
}

// Each row holds mode, level, item type, index in the save list, heading and index of the model in
// its display group. Row order matters where two rows share a mode and level, because the first
// one still locked wins.
std::vector<Rule> buildTable() {
    std::vector<Rule> t;
    // Levels 5, 10, 15 and 17 open the next vehicle of the mode.
    const int vehicleLevels[] = {5, 10, 15, 17};
    for (int step = 0; step < 4; ++step) {
        const int level = vehicleLevels[step];
        // Entry 0 of each vehicle list has no row here: level 5 opens entry 1 and level 17 opens
        // entry 4.
        const int element = step + 1;
        t.push_back({1, level, Type::Bike, element, "NEW BIKE UNLOCKED", element});
        t.push_back({2, level, Type::Car, element, "NEW CAR UNLOCKED", element});
        t.push_back({3, level, Type::Boat, element, "NEW BOAT UNLOCKED", element});
        t.push_back({5, level, Type::truck, element, "NEW JEEP UNLOCKED", element});
        t.push_back({6, level, Type::hele, element,
                     level == 5 ? "NEW HELIbike UNLOCKED" : "NEW HELI UNLOCKED", element});
    }
    t.push_back({1, 3, Type::Gun, 1, "NEW GUN UNLOCKED", 1});
    t.push_back({1, 12, Type::Gun, 2, "NEW GUN UNLOCKED", 2});
    t.push_back({2, 6, Type::Gun, 3, "NEW GUN UNLOCKED", 3});
    t.push_back({2, 14, Type::Gun, 4, "NEW GUN UNLOCKED", 4});
    t.push_back({3, 8, Type::Gun, 5, "NEW GUN UNLOCKED", 5});
    // Mode 3, level 16 also has a cop row below. The gun is found first, and the cop comes up when
    // that level is checked again with the gun unlocked.
    t.push_back({3, 16, Type::Gun, 6, "NEW GUN UNLOCKED", 6});
    t.push_back({1, 7, Type::Cop, 1, "NEW COP UNLOCKED", 1});
    t.push_back({1, 19, Type::Cop, 2, "NEW COP UNLOCKED", 2});
    t.push_back({2, 12, Type::Cop, 3, "NEW COP UNLOCKED", 3});
    t.push_back({3, 16, Type::Cop, 4, "NEW COP UNLOCKED", 4});
    // For chapters the two indices differ: 5 is the place in the save's `chapters`, 0 the model
    // shown.
    t.push_back({1, 8, Type::chapter, 5, "HELI MODE UNLOCKED", 0});
    t.push_back({2, 8, Type::chapter, 4, "PRADO MODE UNLOCKED", 1});
    return t;
}

bool stillLocked(const GameData& d, const Rule& r) {
    switch (r.type) {
        case Type::Bike:
            return lockedIn(d.Bikes, r.element);
        case Type::Car:
            return lockedIn(d.Cars, r.element);
        case Type::Boat:
            return lockedIn(d.Boats, r.element);
        case Type::truck:
            return lockedIn(d.Trucks, r.element);
        case Type::hele:
            return lockedIn(d.Hele, r.element);
        case Type::Gun:
            return lockedIn(d.Guns, r.element);
        case Type::Cop:
            return lockedIn(d.character, r.element);
        case Type::chapter: {
            if (!d.chapters || static_cast<size_t>(r.element) >= d.chapters->size()) return true;
            const auto& c = (*d.chapters)[static_cast<size_t>(r.element)];
            // A chapter has no unlock flag, so progress stands in for it: at `unlockLevels` 1 or
            // less it still counts as locked.
            return !c || c->unlockLevels <= 1;
        }
    }
    return false;
}

void unlockItem(GameData& d, const Rule& r) {
    switch (r.type) {
        case Type::Bike:
            unlockIn(d.Bikes, r.element);
            break;
        case Type::Car:
            unlockIn(d.Cars, r.element);
            break;
        case Type::Boat:
            unlockIn(d.Boats, r.element);
            break;
        case Type::truck:
            unlockIn(d.Trucks, r.element);
            break;
        case Type::hele:
            unlockIn(d.Hele, r.element);
            break;
        case Type::Gun:
            unlockIn(d.Guns, r.element);
            break;
        case Type::Cop:
            unlockIn(d.character, r.element);
            break;
        case Type::chapter:
            break;  // announced only; the mode button opens by progress
    }
}
}  // namespace

// Built on first use and kept for the rest of the run.
const std::vector<Rule>& GamePlayItemUnlocked::unlockTable() {
    static const std::vector<Rule> table = buildTable();
    return table;
}

// Reads the save data without changing it. An item already unlocked is passed over, so replaying
// its level does not announce it again.
std::optional<Rule> GamePlayItemUnlocked::firstUnlock(const GameData& data, int mode, int level) {
    for (const Rule& r : unlockTable()) {
        if (r.mode == mode && r.level == level && stillLocked(data, r)) return r;
    }
    return std::nullopt;
}

engine::GameObject* GamePlayItemUnlocked::groupOf(ItemType type) const {
    switch (type) {
        case Type::Bike:
            return Bikes.get();
        case Type::Car:
            return cars.get();
        case Type::Boat:
            return boats.get();
        case Type::truck:
            return trucks.get();
        case Type::hele:
            return hele.get();
        case Type::Gun:
            return guns.get();
        case Type::Cop:
            return Charactors.get();
        case Type::chapter:
            return chapter.get();
    }
    return nullptr;
}

bool GamePlayItemUnlocked::IsNewItemUnlocked() {
    engine::Log::info("GamePlayItemUnlocked_IsNewItemUnlocked");
    return CheckForNewItemUnlocked();
}

bool GamePlayItemUnlocked::CheckForNewItemUnlocked() {
    DataHandler* holder = DataHandler::Instance();
    if (holder != nullptr) holder->Data = SaveLoadManager::LoadData();
    const GameManager& gm = GameManager::Instance();
    std::optional<Rule> rule;
    // A rule can be found only with a holder and loaded data, which is why both are dereferenced
    // further down without another test.
    if (holder != nullptr && holder->Data) rule = firstUnlock(*holder->Data, gm.currentMode, gm.CurrentLevel);
    if (!rule) {
        engine::Log::info("GamePlayItemUnlocked_CheckForNewItemUnlocked_End__NO_Item");
        return false;
    }
    // A chapter offers nothing to equip, so it gets the single OK button. Nothing is saved for it
    // either, so it is announced again as long as its progress has not moved past 1.
    if (rule->type == Type::chapter) {
        engine::setActive(notNowbtn, false);
        engine::setActive(slectbtn, false);
        engine::setActive(okbtn, true);
    } else {
        unlockItem(*holder->Data, *rule);
        // The unlock is saved before the player answers; declining later does not take it back.
        SaveLoadManager::SaveDate(*holder->Data);
        engine::setActive(notNowbtn, true);
        engine::setActive(slectbtn, true);
        engine::setActive(okbtn, false);
    }
    if (engine::Text* t = headingText.get()) t->text = rule->heading;
    itemttype = rule->type;
    // The selection numbers count from 1 and the save lists from 0, so list entry 1 is selected as
    // 2. Chapters have no selection and use 0.
    index = rule->type == Type::chapter ? 0 : rule->element + 1;
    engine::GameObject* group = groupOf(rule->type);
    // Without a group or a matching child there is no model to show, but the panel still opens
    // with its heading.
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
        // Hides the whole group first, so that a model left on from before does not stand beside
        // the new one.
        for (engine::Transform* sibling : parent->children()) sibling->gameObject().setActive(false);
        parent->gameObject().setActive(true);
    }
    model.setActive(true);
    engine::setActive(NewItemUnlockedObject, true);
    if (LevelManager* lm = LevelManager::Instance()) lm->HideOrActiveCanvas(true);
}

// Both answers close the panel and go on to the level-complete screen; `isSelected` decides only
// whether the new item is also equipped.
void GamePlayItemUnlocked::OnBtnPress(bool isSelected) {
    const std::string flag = isSelected ? "True" : "False";
    engine::Log::info("GamePlayItemUnlocked_OnBtnPress_Event_Start__" + flag);
    if (isSelected) {
        GameManager& gm = GameManager::Instance();
        auto& prefs = world().service<engine::PreferenceStore>();
        switch (itemttype) {
            case Type::Bike:
                // The vehicle types share `CurrentBike` for the session, but each has its own
                // preference, so choosing a car does not overwrite the last bike.
                gm.CurrentBike = index;
                prefs.setInt(pref::lastBike.name, index);
                break;
            case Type::Car:
                gm.CurrentBike = index;
                prefs.setInt(pref::lastCar.name, index);
                break;
            case Type::Boat:
                gm.CurrentBike = index;
                prefs.setInt(pref::lastBoat.name, index);
                break;
            case Type::truck:
                gm.CurrentBike = index;
                prefs.setInt(pref::lastTruck.name, index);
                break;
            case Type::hele:
                gm.CurrentBike = index;
                prefs.setInt(pref::lastHele.name, index);
                break;
            case Type::Cop:
                gm.CurrentChracter = index;
                prefs.setInt(pref::lastCop.name, index);
                break;
            case Type::Gun:
                gm.CurrentGun = index;
                prefs.setInt(pref::lastGun.name, index);
                break;
            case Type::chapter:
                break;
        }
    }
    engine::setActive(NewItemUnlockedObject, false);
    if (LevelManager* lm = LevelManager::Instance()) {
        // Undoes the `HideOrActiveCanvas(true)` made when the panel was opened.
        lm->HideOrActiveCanvas(false);
        if (engine::AudioSource* s = lm->SFX_Elements.FXAudioSource.get();
            s && lm->SFX_Elements.LevelCompleteSFX)
            s->playOneShot(lm->SFX_Elements.LevelCompleteSFX);
        engine::setActive(lm->Game_Elements.LevelComplete, true);
        lm->ShowAds(4, 2.0f);
    }
    engine::Log::info("GamePlayItemUnlocked_OnBtnPress_Event_End__" + flag);
}

}  // namespace patrol
