#pragma once
// People on the city's pavements. They stand mid-block at the kerb, facing the street, one spot
// in a few along every street, and keep clear of every place a level sends the player to (spawn
// points, checkpoints, kill targets, gangs, zones), so nobody stands in a story's way. Each one is
// a light body with a civilian model and a CollisionScript: the first car that hits them knocks
// them down. They are not navigation geometry, so the baked meshes stay as shipped.
#include <vector>

#include "platform/math/vector3.hpp"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace patrol {
struct GameContent;
}

namespace patrol::prefab {

/// Where a pedestrian stands and which way they face (degrees of yaw).
struct PedestrianSpot {
    engine::Vector3 position;
    float yaw = 0.0f;
};

/// How far a pedestrian keeps from any place a level names, metres.
inline constexpr float kPedestrianClearance = 30.0f;

/// The pavement spots of the city that are clear of every level of `content`.
std::vector<PedestrianSpot> pedestrianSpots(const GameContent& content);
/// One pedestrian: a body, civilian model `variant`, the "Death" trigger and a CollisionScript.
engine::GameObject& pedestrian(engine::Scene& s, engine::GameObject& parent, int index,
                               const PedestrianSpot& spot);
/// Every pedestrian of the city, under "Pedestrians" in `city`.
engine::GameObject& pedestrians(engine::Scene& s, engine::GameObject& city, const GameContent& content);

}  // namespace patrol::prefab
