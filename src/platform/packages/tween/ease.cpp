/*
 * Computes each easing curve as a closed formula of the clamped time share, holding no state
 * between calls.
 */
#include "platform/packages/tween/ease.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

float evaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // Two parabolas meet at the middle: 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives
            // 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InOutSine:
            return 0.5f - 0.5f * std::cos(t * 3.14159265f);
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
    }
    return t;
}

}  // namespace engine
