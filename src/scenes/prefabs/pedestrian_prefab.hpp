#pragma once
// People on the city's pavements. They stand mid-block at the kerb, facing the street, one spot
// in a few along every street, and keep clear of every place a level sends the player to (spawn
// points, checkpoints, kill targets, gangs, zones), so nobody stands in a story's way, and off
// the streets the traffic drives, so the street cars never meet them. Each one is a light body
// with a civilian model and a CollisionScript: the first car that hits them knocks them down,
// and the body, lying, stops nothing but the ground. They are not navigation geometry, so the
// baked meshes stay as shipped.
#include <vector>

#include "platform/math/vector3.hpp"

namespace engine {
class GameObject;
class PhysicsWorld;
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
/// How far a pedestrian keeps from the traffic's lanes, metres (a lane runs 4 m off a street's
/// centre line, a pedestrian stands 9 m off it).
inline constexpr float kLaneClearance = 10.0f;

/// The pavement spots of the city that are clear of every level of `content` and of the traffic
/// lanes (closed polylines, world space).
std::vector<PedestrianSpot> pedestrianSpots(const GameContent& content,
                                            const std::vector<std::vector<engine::Vector3>>& lanes = {});
/// One pedestrian: a body, civilian model `variant`, the "Death" trigger and a CollisionScript.
engine::GameObject& pedestrian(engine::Scene& s, engine::GameObject& parent, int index,
                               const PedestrianSpot& spot);
/// The layer rules of knocked-down bodies: they meet the ground (the default layer) and nothing else.
void fallenBodiesMeetOnlyTheGround(engine::PhysicsWorld& physics);
/// Every pedestrian of the city, under "Pedestrians" in `city`, clear of its traffic lanes.
engine::GameObject& pedestrians(engine::Scene& s, engine::GameObject& city, const GameContent& content);

}  // namespace patrol::prefab
