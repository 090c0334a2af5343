/*
 * Turns an object about its y axis by the pointer's horizontal movement between frames, from
 * button press to release.
 */
#include "input/rotate_on_swipe.hpp"

#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"

namespace patrol {

void RotateOnSwipe::onStart() {
    swiping = false;
}

engine::Vector3 RotateOnSwipe::pointerViewport() const {
    const engine::Vector2 p = world().service<engine::Input>().mousePosition();
    // Both branches give fractions of the view rather than pixels; without a main camera, x = 960
    // on a screen 1920 wide gives 0.5.
    if (const engine::Camera* camera = engine::Camera::main())
        return camera->screenToViewportPoint({p.x, p.y, 0});
    const engine::Vector2 size = engine::Screen::current().size();
    return {p.x / size.x, p.y / size.y, 0};
}

void RotateOnSwipe::onUpdate() {
    const engine::Input& input = world().service<engine::Input>();
    if (input.getMouseButtonDown(0)) {
        downPos = pointerViewport();
        swiping = true;
    } else if (!swiping) {
        return;
    }
    upPos = pointerViewport();
    engine::Vector3 angles = transform().localEulerAngles();
    angles.y += (upPos.x - downPos.x) * rotationSpeed * world().clock().deltaTime;
    transform().setLocalEulerAngles(angles);
    downPos = upPos;
    // Tested last, so movement in the release frame still turns the object.
    if (input.getMouseButtonUp(0)) swiping = false;
}

}  // namespace patrol
