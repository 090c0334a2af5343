#pragma once
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

/// Offers the player a button while the drone rests on the ground.
class DroneCollision final : public engine::Behaviour {
public:
    static constexpr const char* kGroundTag = "Ground";

    /// Shown while the drone touches "Ground"; may be empty.
    engine::Ref<engine::GameObject> ConvertToRccCarBtn;

    void onCollisionStay(const engine::Collision& collision) override;
    void onCollisionExit(const engine::Collision& collision) override;
};

}  // namespace patrol
