#pragma once
#include "platform/animation/animator.hpp"
#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"

namespace patrol {

/// A pursuer that waits for the player's vehicle: it turns away from whatever lies on its probe
/// line and starts its chase animation once the vehicle comes within 10 m (for good).
class EnemyChaseScript final : public engine::Behaviour {
public:
    static constexpr float kChaseDistance = 10.0f;

    engine::Ref<engine::Transform> start;
    engine::Ref<engine::Transform> end;
    engine::Ref<engine::Transform> player;

    bool isChased() const { return isChased_; }

    void onStart() override;
    void onUpdate() override;

private:
    bool isChased_ = false;
};

}  // namespace patrol
