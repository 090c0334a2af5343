#pragma once
// The gameplay HUD: the canvases the level controller hides and shows, the change buttons, the
// timer, the instruction panel, the result and pause panels, badges and covers.
#include <vector>

#include "missions/level_data.hpp"
#include "platform/ui/canvas_group.hpp"

namespace engine {
class Scene;
}

namespace patrol {
class LevelManager;
class ChangePlayerMode;
}  // namespace patrol

namespace patrol::prefab {

struct Hud {
    std::vector<engine::Ref<engine::CanvasGroup>> canvases;
    Game_Dialogues dialogues;
    engine::Ref<engine::GameObject> enterVehicle, exitVehicle, takeCityCar, leaveCityCar;
    engine::Ref<engine::GameObject> continue1, continue2, victory, busted, blackScreen, freeMode;
    std::vector<engine::Ref<engine::GameObject>> badges;
    engine::Ref<engine::GameObject> bikeControls, carControls, dogControls, fpsControls;
    /// The coin balance top centre, and the result panels' lines under their titles.
    engine::Ref<engine::Text> coins, coinsWon, lossReason, figures;
};

/// Builds the HUD with every button bound to the level controller and the mode switcher.
Hud hud(engine::Scene& s, LevelManager& level, ChangePlayerMode& switcher);

}  // namespace patrol::prefab
