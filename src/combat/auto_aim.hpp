#pragma once
// The aim assist: keeps the enemies that are on screen and within reach (they register
// themselves through SetAutoAim), picks the nearest and keeps its object looking at it, and the
// muzzle the shots leave from with it. It aims at the middle of the enemy's body (its collider,
// on the aim point's object or above it); an enemy without one at a point raised over its
// position. With no enemy the muzzle points where it did at rest.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/vector3.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace patrol {

class SetAutoAim;

class AutoAim final : public engine::Behaviour {
public:
    /// The enemies on screen and within reach, in the order they joined.
    std::vector<engine::Ref<SetAutoAim>> EnemiesList;
    /// The chosen enemy's object, or none.
    engine::Ref<engine::GameObject> ObjectEnemy;
    /// What the shots leave from (the gun's barrel), turned at the enemy as well.
    engine::Ref<engine::Transform> muzzle;

    /// The point aimed at on an enemy.
    static engine::Vector3 aimPointOf(const engine::GameObject& enemy);

    /// Chooses the nearest listed enemy; on a tie the one that joined first.
    void Checkmindistance();

    void onStart() override;
    void onUpdate() override;

private:
    engine::Ref<engine::Transform> restOf_;  // the muzzle whose rest is kept
    engine::Quaternion muzzleRest_;
};

}  // namespace patrol
