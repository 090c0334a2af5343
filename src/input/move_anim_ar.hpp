#pragma once
// Slides an interface element from one anchored position to another along an easing curve.
// Each Play() starts a slide of its own; two at once both move the element until both end.
#include "platform/animation/animation_curve.hpp"
#include "platform/core/component.hpp"
#include "platform/math/vector3.hpp"
#include "platform/ui/rect_transform.hpp"

namespace patrol {

class MoveAnimAR final : public engine::Behaviour {
public:
    engine::Vector3 startPosition;
    engine::Vector3 endPosition;
    float duration = 1.0f;
    bool PlayOnWake = false;
    engine::AnimationCurve curve = engine::AnimationCurve::linear(0, 0, 1, 1);

    void Play();

    void onStart() override;

private:
    engine::Routine slide();
    void placeAt(float fraction);
    engine::Ref<engine::RectTransform> rect_;
};

}  // namespace patrol
