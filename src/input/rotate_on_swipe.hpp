#pragma once
#include "platform/core/component.hpp"
#include "platform/math/vector3.hpp"

namespace patrol {

/// Turns a shown model about its vertical axis with horizontal swipes of the pointer (or a
/// finger), by how far the swipe moves across the screen.
class RotateOnSwipe final : public engine::Behaviour {
public:
    /// Degrees per second per unit of viewport movement.
    float rotationSpeed = 0.0f;
    engine::Vector3 downPos;
    engine::Vector3 upPos;
    bool swiping = false;

    void onStart() override;
    void onUpdate() override;

private:
    engine::Vector3 pointerViewport() const;
};

}  // namespace patrol
