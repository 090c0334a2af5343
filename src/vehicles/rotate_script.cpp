/*
 * Advances a stored x angle by frame time and writes the whole rotation back.
 */
#include "vehicles/rotate_script.hpp"

#include <cmath>

#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"

namespace patrol {

void RotateScript::onStart() {
    angles_ = transform().localEulerAngles();
}

void RotateScript::onUpdate() {
    // Wrapping keeps the float small and precise: 350 plus 20 becomes 10.
    angles_.x = std::fmod(angles_.x + speed * world().clock().deltaTime, 360.0f);
    transform().setLocalEulerAngles(angles_);
}

}  // namespace patrol
