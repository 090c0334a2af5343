#pragma once
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_event.hpp"

namespace engine {

/// A scroll position 0..1 with a handle size; optional steps.
class Scrollbar final : public Selectable {
public:
    float size = 0.2f;
    int numberOfSteps = 0;
    UiEvent<float> onValueChanged;
    float value() const { return value_; }
    void setValue(float v);

private:
    float value_ = 0.0f;
};

}  // namespace engine
