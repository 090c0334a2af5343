#pragma once
// The screens of the menu scene built here: the profile card with its name entry, the mode and
// level selection, the daily reward and the rating dialogues. Each fills the place the menu
// scene leaves for it.
#include <array>

namespace engine {
class Scene;
class GameObject;
}  // namespace engine

namespace patrol {

struct GameContent;

namespace prefab {

/// The profile card in `place` (shown with the main menu); returns the name-entry panel, which
/// the main menu hides once a name has been confirmed.
engine::GameObject& profileScreen(engine::Scene& s, engine::GameObject& place);
/// The mode list and the level list in `place` (the switcher's levelsSelection).
void levelsScreen(engine::Scene& s, engine::GameObject& place, const GameContent& content);
/// The daily reward dialogue in `place`, checked once per load of the scene.
void dailyRewardScreen(engine::Scene& s, engine::GameObject& place);
/// The rate-us prompt (counted at every showing of `mainMenu`) and the five-star rating
/// dialogue, opened by the main menu's "Rate us" button, in `place`.
void ratingScreens(engine::Scene& s, engine::GameObject& place, engine::GameObject& mainMenu);

}  // namespace prefab
}  // namespace patrol
