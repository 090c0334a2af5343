/*
 * Turns two angles and a distance into an orbit position on each physics tick.
 */
#include "vehicles/camera_movement.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"

namespace patrol {

void CameraMovement::onFixedUpdate() {
    engine::Transform* focus = focusOn.get();
    if (focus == nullptr) return;
    // With distance 10, Yrot π/2 and Xrot 0, the offset is about (0, 0, 10).
    const engine::Vector3 offset{distance * std::sin(Yrot) * std::sin(Xrot), distance * std::cos(Yrot),
                                 distance * std::sin(Yrot) * std::cos(Xrot)};
    transform().setPosition(focus->position() + offset);
    transform().lookAt(focus->position());
}

}  // namespace patrol
