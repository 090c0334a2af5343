#pragma once
// The floating health bar shared by the simple soldiers and the enemy-AI package's soldiers: a
// copy of the level controller's health-bar template placed over the soldier's head, its fill
// image, and the canvas turned to the camera each frame.
#include "platform/core/game_object.hpp"
#include "platform/ui/image.hpp"

namespace patrol {

struct FloatingHealthBar {
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::GameObject> canvas;

    /// Builds the bar under `owner` at `height` from the level controller's template; an empty
    /// bar (no fill) when the scene has no template. `scale` enlarges it over a big body.
    static FloatingHealthBar attach(engine::GameObject& owner, float height, float scale = 1.0f);
    /// Turns the canvas to face the main camera (or back to no turn when there is none).
    void faceCamera() const;
};

}  // namespace patrol
