#pragma once
// The progress-at-risk dialogue of the first scene and the main menu, and a level's banner.
namespace engine {
class Scene;
class GameObject;
}  // namespace engine

namespace patrol::prefab {

/// A canvas "SaveProblem" above everything with the dialogue "SaveProblem/Dialog" (its text
/// "Box/Message", its button "Box/OK").
engine::GameObject& saveProblemDialog(engine::Scene& s);
/// The order of the banner's canvas: above a level's panels and overlays, below the dialogue.
constexpr int kSaveProblemBannerOrder = 30;
/// The canvas "SaveProblemBanner" of a level, whose "Banner" shows while progress is unsaved.
engine::GameObject& saveProblemBanner(engine::Scene& s);

}  // namespace patrol::prefab
