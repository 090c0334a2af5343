#pragma once
// The settings screen's layout.
namespace engine {
class Scene;
class GameObject;
}  // namespace engine

namespace patrol::prefab {

/// Fills `place` (a full-size object, shown when the screen opens) with the settings screen:
/// rows "Box/Music", "Box/Effects", "Box/Quality", "Box/Touch", each with "Minus", "Bar" and
/// "Plus", and the button "Box/Close".
void settingsScreen(engine::Scene& s, engine::GameObject& place);

}  // namespace patrol::prefab
