#pragma once
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

/// A latch that closes once the player (in the vehicle when it is out, else on foot) comes
/// within 50 m.
class StartEnemy final : public engine::Behaviour {
public:
    static constexpr float kHuntDistance = 50.0f;

    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::GameObject> PlayerBike;

    bool starthunt() const { return starthunt_; }

    void onStart() override;
    void onUpdate() override;

private:
    bool starthunt_ = false;
};

}  // namespace patrol
