#pragma once
#include "platform/core/component.hpp"

namespace patrol {

/// A person knocked over by a car: the first hit by a car throws them back and plays their
/// death; later hits do nothing.
class CollisionScript final : public engine::Behaviour {
public:
    static constexpr float kKnockForce = 5000.0f;
    static constexpr const char* kDeathTrigger = "Death";

    bool knockedDown() const { return once_; }
    void onCollisionEnter(const engine::Collision& collision) override;

private:
    bool once_ = false;
};

}  // namespace patrol
