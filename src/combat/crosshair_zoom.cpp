/*
 * Moves one zoom amount between 0 and 1 by the animator's state and scales the bars from the rest
 * values saved in onStart.
 */
#include "combat/crosshair_zoom.hpp"

#include <algorithm>

#include "platform/core/time.hpp"

namespace patrol {

void CrosshairZoom::onStart() {
    rest_.clear();
    for (const auto& ref : bars) {
        const engine::RectTransform* r = ref.get();
        // An unset bar still takes a slot, keeping rest_ and bars on the same indices.
        rest_.push_back(r != nullptr ? Rest{r->anchoredPosition, r->sizeDelta} : Rest{});
    }
}

void CrosshairZoom::onLateUpdate() {
    const engine::Animator* a = animator.get();
    const bool zoomed = a != nullptr && a->isInState(kZoomState);
    // Real time: the crosshair answers at once even in a slowed moment.
    const float step = zoomTime > 0.0f ? engine::Time::unscaledDeltaTime() / zoomTime : 1.0f;
    const float was = amount_;
    amount_ = std::clamp(amount_ + (zoomed ? step : -step), 0.0f, 1.0f);
    // The frame that reaches 0 started above it, so it still writes the exact rest values.
    if (amount_ == was && amount_ == 0.0f) return;  // at rest, as left
    for (size_t i = 0; i < bars.size() && i < rest_.size(); ++i) {
        engine::RectTransform* r = bars[i].get();
        if (r == nullptr) continue;
        // With closeIn 0.45, a bar resting at 100 ends at 55.
        r->anchoredPosition = rest_[i].at * (1.0f - closeIn * amount_);
        r->sizeDelta = rest_[i].size * (1.0f + grow * amount_);
    }
}

}  // namespace patrol
