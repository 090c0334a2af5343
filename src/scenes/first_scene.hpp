#pragma once
// The first scene (build index 0): the objects that live for the whole run (the record holder,
// the sound manager, the ad manager), the consent screen and the loading bar that leads to the
// menu scene.
namespace engine {
class Scene;
}

namespace patrol {

/// Builds the first scene.
void buildFirstScene(engine::Scene& scene);

}  // namespace patrol
