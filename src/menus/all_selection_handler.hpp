#pragma once
// Switches between the panels of a menu scene.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

class AllSelectionHandler final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> mainMenu;
    engine::Ref<engine::GameObject> levelsSelection;
    engine::Ref<engine::GameObject> vehicalSelection;
    engine::Ref<engine::GameObject> charactorSelection;
    engine::Ref<engine::GameObject> gunSelection;

    /// The most recently created handler, or null.
    static AllSelectionHandler* Instance();
    /// Hides `offScreen`, then shows `onScreen`.
    void HandelSelection(const engine::Ref<engine::GameObject>& offScreen,
                         const engine::Ref<engine::GameObject>& onScreen);
    void onCreate() override;
};

}  // namespace patrol
