#pragma once

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace patrol {

struct GameContent;

/// The gameplay scene (build index 2): the city, the player, the vehicles of every mode, the HUD,
/// the level controller with the levels of each mode, the street traffic and the minimap.
void buildGameplayScene(engine::Scene& scene, const GameContent& content);

/// Sets the render quality from the player's graphics setting (a value out of range counts as
/// the nearest level); a quality forced on the command line stays.
void applyGraphicsQuality(engine::World& world);

/// The first scene (build index 0): the objects that live for the whole run.
void buildFirstScene(engine::Scene& scene);

}  // namespace patrol
