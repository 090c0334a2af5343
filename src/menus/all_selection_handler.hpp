#pragma once
// The panel switcher of a menu scene. Every change between the five selection panels goes
// through HandelSelection, so the panel that goes away is always hidden before the next one
// shows (its onDisable runs before the other's onEnable). A scene fills in only the panels it
// holds; the newest switcher created is the one reached through Instance.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"

namespace patrol {

class AllSelectionHandler final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> mainMenu;
    engine::Ref<engine::GameObject> levelsSelection;
    engine::Ref<engine::GameObject> vehicalSelection;
    engine::Ref<engine::GameObject> charactorSelection;
    engine::Ref<engine::GameObject> gunSelection;

    /// The switcher created last in the running world, or null when it is gone.
    static AllSelectionHandler* Instance();

    /// Hides `offScreen`, then shows `onScreen`; a missing panel is skipped.
    void HandelSelection(const engine::Ref<engine::GameObject>& offScreen,
                         const engine::Ref<engine::GameObject>& onScreen);

    void onCreate() override;
};

}  // namespace patrol
