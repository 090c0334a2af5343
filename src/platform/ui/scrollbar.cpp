/*
 * Limits and snaps a scroll position, reporting only real changes.
 */
#include "platform/ui/scrollbar.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void Scrollbar::setValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (numberOfSteps > 1) {
        // Five steps leave four gaps: 0.6 becomes round(2.4) / 4 = 0.5.
        const float steps = static_cast<float>(numberOfSteps - 1);
        v = std::round(v * steps) / steps;
    }
    if (v == value_) return;
    value_ = v;
    onValueChanged.invoke(v);
}

}  // namespace engine
