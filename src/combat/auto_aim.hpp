#pragma once
// The aim assist: keeps the enemies that are on screen and within reach (they register
// themselves through SetAutoAim), picks the nearest and keeps its object looking at it.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace engine {
class GameObject;
}

namespace patrol {

class SetAutoAim;

class AutoAim final : public engine::Behaviour {
public:
    /// The enemies on screen and within reach, in the order they joined.
    std::vector<engine::Ref<SetAutoAim>> EnemiesList;
    /// The chosen enemy's object, or none.
    engine::Ref<engine::GameObject> ObjectEnemy;

    /// Chooses the nearest listed enemy; on a tie the one that joined first.
    void Checkmindistance();

    void onStart() override;
    void onUpdate() override;
};

}  // namespace patrol
