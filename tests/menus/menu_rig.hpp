#pragma once
// A world for menu screens: a fresh data directory with the default save file, the record
// holder, the preference store and a calendar clock set to a fixed moment; helpers to make
// buttons, panels and save-file changes in one line.
#include <gtest/gtest.h>

#include <string>

#include "menus/all_selection_handler.hpp"
#include "platform/app/calendar_clock.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/data_directory.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "session/data_handler.hpp"
#include "session/game_manager.hpp"
#include "session/save_load_manager.hpp"
#include "support/scratch_dir.hpp"

namespace menu_test {

struct MenuRig {
    testing_support::ScratchDir dir;
    engine::World world;

    MenuRig() {
        world.service<engine::DataDirectory>().setPath(dir.path());
        world.service<engine::CalendarClock>().set({2026, 3, 10, 10, 0, 0});
        world.createObject("DataHandler").addComponent<patrol::DataHandler>();
    }
    patrol::GameManager& session() { return patrol::GameManager::Instance(); }
    engine::PreferenceStore& prefs() { return world.service<engine::PreferenceStore>(); }
    engine::CalendarClock& clock() { return world.service<engine::CalendarClock>(); }
    /// The save file as it is now.
    patrol::GameData saved() { return *patrol::SaveLoadManager::LoadData(); }
    /// Changes the save file.
    template <class F>
    void editSave(F&& change) {
        patrol::GameData d = saved();
        change(d);
        ASSERT_TRUE(patrol::SaveLoadManager::SaveDate(d));
        patrol::DataHandler::Instance()->Data = d;
    }
    engine::GameObject& object(const std::string& name, bool active = true,
                               engine::GameObject* parent = nullptr) {
        auto& o = world.createObject(name, parent);
        o.setActive(active);
        return o;
    }
    engine::Button& button(const std::string& name, engine::GameObject* parent = nullptr) {
        return object(name, true, parent).addComponent<engine::Button>();
    }
    engine::Text& text(const std::string& name) { return object(name).addComponent<engine::Text>(); }
    /// A panel switcher over fresh (inactive) panels.
    patrol::AllSelectionHandler& panels() {
        auto& h = object("Panels").addComponent<patrol::AllSelectionHandler>();
        h.mainMenu = &object("MainMenu", false);
        h.levelsSelection = &object("LevelsSelection", false);
        h.vehicalSelection = &object("VehicleSelection", false);
        h.charactorSelection = &object("CharacterSelection", false);
        h.gunSelection = &object("GunSelection", false);
        return h;
    }
};

inline bool active(const engine::Ref<engine::GameObject>& o) {
    return o.get() != nullptr && o->activeInHierarchy();
}

}  // namespace menu_test
