#pragma once
#include "platform/core/component.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"

namespace patrol {

/// Draws a slider as a filled bar: the image's fill follows the slider's value every frame.
class SliderFill final : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Image> fill;
    void onLateUpdate() override {
        if (engine::Slider* s = slider.get()) {
            if (engine::Image* i = fill.get()) i->setFillAmount(s->normalizedValue());
        }
    }
};

}  // namespace patrol
