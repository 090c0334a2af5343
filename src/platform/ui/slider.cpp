/*
 * Keeps a value within its bounds and reports real changes.
 */
#include "platform/ui/slider.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::setValue(float v) {
    // Bounds given in reverse still work, as clamp needs them ordered.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    onValueChanged.invoke(v);
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero.
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

}  // namespace engine
