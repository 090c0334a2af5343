/*
 * Copies the main camera's forward direction every frame; without a main camera the arrow keeps
 * its last one.
 */
#include "missions/arrow_look_script.hpp"

#include "platform/core/transform.hpp"
#include "platform/render/camera.hpp"

namespace patrol {

void ArrowLookScript::onUpdate() {
    if (const engine::Camera* camera = engine::Camera::main())
        transform().setForward(camera->transform().forward());
}

}  // namespace patrol
