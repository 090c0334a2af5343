#pragma once
#include "platform/core/component.hpp"
#include "platform/math/vector3.hpp"

namespace patrol {

/// Spins a decorative part about its local x axis.
class RotateScript final : public engine::Behaviour {
public:
    /// Degrees per second.
    float speed = 100.0f;

    void onStart() override;
    void onUpdate() override;

private:
    // The angles are kept here rather than read back, since Euler angles read back from a
    // rotation past 90 degrees of x come out with y and z turned half round.
    engine::Vector3 angles_;
};

}  // namespace patrol
