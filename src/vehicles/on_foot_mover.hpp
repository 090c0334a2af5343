#pragma once
// Walking on foot: the named axes move the character through its capsule, relative to its
// facing, with gravity, so a character set down above the ground lands on it.
#include "platform/core/component.hpp"
#include "platform/math/vector3.hpp"

namespace patrol {

class OnFootMover final : public engine::Behaviour {
public:
    float walkSpeed = 4.0f;
    float gravity = 20.0f;

    void onUpdate() override;

private:
    float fallSpeed_ = 0.0f;
};

}  // namespace patrol
