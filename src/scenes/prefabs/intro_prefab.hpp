#pragma once
// The menu scene's 3D backdrop and its first-run introduction: a camera flight over a small
// block of the city in which the patrol car and the gang's car appear one after the other.
namespace engine {
class Scene;
class GameObject;
}  // namespace engine

namespace patrol::prefab {

/// The street set behind the menus ("MenuSet"), the backdrop camera under `allGame` and the
/// introduction "Intro" (its camera, way-points and captions with "Intro/Captions/Skip"), which
/// shows `allGame` when it is over (at once after the first time).
void menuIntro(engine::Scene& s, engine::GameObject& allGame);

}  // namespace patrol::prefab
