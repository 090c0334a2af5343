#pragma once
// The progress-at-risk dialogue of the first scene and the main menu, and the HUD's banner.
namespace engine {
class Scene;
class GameObject;
}  // namespace engine

namespace patrol::prefab {

/// A canvas "SaveProblem" above everything with the dialogue "SaveProblem/Dialog" (its text
/// "Box/Message", its button "Box/OK").
engine::GameObject& saveProblemDialog(engine::Scene& s);
/// The banner "SaveProblemBanner/Banner" under `hudCanvas`, shown while progress is unsaved.
engine::GameObject& saveProblemBanner(engine::Scene& s, engine::GameObject& hudCanvas);

}  // namespace patrol::prefab
