#pragma once
// The enemies of kill steps and what the gameplay scene gives them: the simple gunman, the
// tactical soldier of the enemy-AI package (with hit boxes, a navigation agent, health bar, kill
// report, pickup and cloak), squads and cover points; the floating health-bar template, the
// crosshair check and the hit-direction arrow of the on-foot HUD.
#include <functional>
#include <string>

#include "platform/math/vector3.hpp"

namespace engine {
class Scene;
class GameObject;
class Transform;
}  // namespace engine

namespace patrol {
class LevelManager;
struct RouteDescription;
struct HelicopterDescription;
}  // namespace patrol

namespace patrol::prefab {

struct PlayerRig;

/// The health-bar canvas template: a root marked `EnemyHealthCanves` holding a dark back and a
/// red fill (a `FillBAR` image) that a bar over a soldier's head shows.
std::function<engine::GameObject&(engine::Transform& parent)> enemyHealthBarTemplate();

/// A simple gunman (`EnemyAi`) standing at `at` (his feet) facing `yaw`.
engine::GameObject& gunman(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                           engine::Vector3 at, float yaw, float health);

/// A tactical soldier standing at `at`; it joins `squad` when one is given.
engine::GameObject& tacticalSoldier(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                                    engine::Vector3 at, float yaw, float health, engine::GameObject* squad);

/// A squad (its leader is the first member standing) on `holder`.
void addSquad(engine::GameObject& holder);

/// A gang car at the start of its getaway route `r`, with its driver at the wheel: parked until
/// the player comes within hunting reach, pulled over once the player's vehicle is within
/// `stopDistance`, or shot to a stop when `health` is gone.
engine::GameObject& gangCar(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                            const RouteDescription& r, float health, float stopDistance);

/// The gang's helicopter hanging over `d.position`, in the gang's paint; it sets off when `step`
/// is on (from the start without one).
engine::GameObject& gangHelicopter(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                                   const HelicopterDescription& d, engine::GameObject* step);

/// Hands the squad on `holder` its soldiers, the squad's own children that are soldiers, in
/// their order.
void squadMembers(engine::GameObject& holder);

/// A cover point at `at` under `parent`.
engine::GameObject& coverPoint(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                               engine::Vector3 at);

/// The gameplay scene's share: the health-bar template and the chase gates' sound on the level
/// controller, the crosshair check on the player's camera, the hit arrow on the on-foot HUD.
void enemyKit(engine::Scene& s, LevelManager& lm, const PlayerRig& player, engine::GameObject& crosshair,
              engine::GameObject& onFootHud);

}  // namespace patrol::prefab
