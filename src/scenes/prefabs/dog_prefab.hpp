#pragma once
// What dog mode adds to the gameplay scene: the controller, jaw and animator of each police dog
// of the pool, the buttons of the dog control group, and the island in the sea where the dog
// levels are played, ringed by water that drowns a dog and fails an officer on foot.
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"

namespace engine {
class MinimapPicture;
}

namespace patrol {
class LevelManager;
}

namespace patrol::prefab {

/// The island: a square of this side round `kCentre`, its ground this high above the sea. It lies
/// south of where the city stands in the other modes, clear of the city's parked cars.
struct DogIsland {
    static constexpr engine::Vector3 kCentre{0.0f, 0.0f, 500.0f};
    static constexpr float kSide = 360.0f;
    static constexpr float kHeight = 1.0f;
};

/// Makes `dog` (a body from prefab::dog) a police dog the player runs: feet at its origin, its
/// controller steering relative to `camera`, and its jaw showing `pickButton`.
void policeDog(engine::Scene& s, engine::GameObject& dog, engine::GameObject& camera,
               engine::GameObject& pickButton);

/// The dog control group's buttons (fly, two attacks, creep, jump) and the hidden pick-up
/// button, all acting on the level's dog (the level controller's `CurrentBike`); returns the
/// pick-up button.
engine::GameObject& dogButtons(engine::Scene& s, engine::GameObject& dogControls, LevelManager& lm);

/// Makes a minimap picture show the island: grass in the sea, in place of the city's streets.
void islandMinimap(engine::MinimapPicture& picture);

/// The island under `seaRoot` and the sea's water volume round it.
void dogIsland(engine::Scene& s, engine::GameObject& seaRoot);

}  // namespace patrol::prefab
