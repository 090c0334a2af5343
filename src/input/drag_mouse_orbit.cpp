/*
 * Recomputes the camera's place from the target each frame, so it follows a moving target.
 */
#include "input/drag_mouse_orbit.hpp"

#include "platform/math/quaternion.hpp"

namespace patrol {

void DragMouseOrbit::onUpdate() {
    const engine::Transform* t = target.get();
    if (t == nullptr) return;
    const engine::Vector3 centre = t->position();
    // The elevation is negated so that positive angles raise the camera: 20 degrees at distance 5
    // puts it about 1.7 above the centre.
    transform().setPosition(centre +
                            engine::Quaternion::euler(-xRot, yRot, 0) * engine::Vector3{0, 0, distance});
    transform().lookAt(centre, engine::Vector3::up());
}

}  // namespace patrol
