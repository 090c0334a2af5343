#pragma once
// The menu scene (build index 1, "Menu & selections"): the main menu with its dialogues and the
// places of the screens reached from it.
#include "platform/core/ref.hpp"

namespace engine {
class Scene;
class GameObject;
}  // namespace engine

namespace patrol {

struct GameContent;
class AllSelectionHandler;
class MainMenuHandler;

/// The named places of the menu scene. Each screen place is an empty, full-size object under the
/// menu canvas, inactive until its screen is shown; a screen's prefab function fills it in.
struct MenuScenePlaces {
    engine::Ref<engine::GameObject> canvas;           // "MenuCanvas"
    engine::Ref<engine::GameObject> mainMenu;         // "MenuCanvas/MainMenu"
    engine::Ref<engine::GameObject> profile;          // "MenuCanvas/MainMenu/ProfilePanel"
    engine::Ref<engine::GameObject> levelsSelection;  // "MenuCanvas/LevelsSelection" (modes and levels)
    engine::Ref<engine::GameObject> dailyReward;      // "MenuCanvas/DailyReward"
    engine::Ref<engine::GameObject> rateUs;           // "MenuCanvas/RateUs" (rate-us prompt, rating dialogue)
    engine::Ref<engine::GameObject> settings;         // "MenuCanvas/Settings"
    engine::Ref<engine::GameObject> exitDialog;       // "MenuCanvas/MainMenu/ExitDialog"
    engine::Ref<AllSelectionHandler> panels;
    engine::Ref<MainMenuHandler> mainMenuHandler;
};

/// Builds the menu scene.
MenuScenePlaces buildMenuScene(engine::Scene& scene, const GameContent& content);

}  // namespace patrol
