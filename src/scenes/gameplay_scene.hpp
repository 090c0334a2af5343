#pragma once

namespace engine {
class Scene;
}

namespace patrol {

struct GameContent;

/// The gameplay scene (build index 2): the city, the player, the vehicles of every mode, the HUD,
/// the level controller with the levels of each mode, the street traffic and the minimap.
void buildGameplayScene(engine::Scene& scene, const GameContent& content);

/// The first scene (build index 0): the objects that live for the whole run.
void buildFirstScene(engine::Scene& scene);

}  // namespace patrol
