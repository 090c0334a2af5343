#pragma once
// The crosshair zooms onto an enemy: while its animator is in the "Zoom" state (the crosshair
// check sets "IsZoom" with an enemy under it), the four bars close in round the middle and grow,
// a lock-on that reads at phone size; back in "Idle" they ease out to where they were. The
// interface draws rectangles, not transforms, so the zoom is written into the bars' rectangles.
#include <vector>

#include "platform/animation/animator.hpp"
#include "platform/core/component.hpp"
#include "platform/math/vector2.hpp"
#include "platform/ui/rect_transform.hpp"

namespace patrol {

class CrosshairZoom final : public engine::Behaviour {
public:
    static constexpr const char* kZoomState = "Zoom";
    /// The animator whose state says zoomed or not.
    engine::Ref<engine::Animator> animator;
    /// The bars, at rest when the component starts.
    std::vector<engine::Ref<engine::RectTransform>> bars;
    /// Fully zoomed: the bars this much nearer the middle, and this much longer.
    float closeIn = 0.45f;
    float grow = 0.35f;
    /// Seconds to zoom fully in or out.
    float zoomTime = 0.12f;

    /// 0 at rest, 1 fully zoomed.
    float amount() const { return amount_; }

    void onStart() override;
    void onLateUpdate() override;

private:
    struct Rest {
        engine::Vector2 at, size;
    };
    std::vector<Rest> rest_;
    float amount_ = 0.0f;
};

}  // namespace patrol
