#pragma once
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace engine {
class Rigidbody;
}

namespace patrol {

/// A boat's wake: the foam behind and beside the hull shows while the boat makes way and goes
/// when it stops (with a margin between the two speeds, so it does not flicker at one of them).
class BoatWake final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> wake;
    /// Speeds over the water, m/s, at which the wake shows and goes.
    float showAbove = 2.0f;
    float hideBelow = 1.2f;

    void onStart() override;
    void onUpdate() override;

private:
    engine::Ref<engine::Rigidbody> body_;
};

}  // namespace patrol
