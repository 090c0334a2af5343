/*
 * Moves the element once per frame by feeding elapsed time through the curve and placing it at the
 * resulting fraction of the path.
 */
#include "input/move_anim_ar.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"

namespace patrol {

void MoveAnimAR::onStart() {
    rect_ = gameObject().getComponent<engine::RectTransform>();
    if (PlayOnWake) Play();
}

void MoveAnimAR::Play() {
    startRoutine(slide());
}

void MoveAnimAR::placeAt(float fraction) {
    // Curve values outside 0 to 1 are cut off, so the element never overshoots either end.
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    const engine::Vector3 p = startPosition + (endPosition - startPosition) * f;
    if (engine::RectTransform* rect = rect_.get()) rect->anchoredPosition = {p.x, p.y};
    // Read after the anchored position is set, so that writing z back keeps the new x and y.
    engine::Vector3 local = transform().localPosition();
    local.z = p.z;
    transform().setLocalPosition(local);
}

engine::Routine MoveAnimAR::slide() {
    float t = 0.0f;
    // A duration of 0.5 gives a rate of 2, so frames of 0.25 s finish in two steps.
    const float rate = duration > 0.0f ? 1.0f / duration : 1e6f;  // no length: one step to the end
    do {
        t += rate * world().clock().deltaTime;
        placeAt(curve.evaluate(t));
        co_await nextFrame();
    } while (t < 1.0f);
}

}  // namespace patrol
