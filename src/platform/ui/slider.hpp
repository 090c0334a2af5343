#pragma once
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_event.hpp"

namespace engine {

/// A value between minValue and maxValue (loading bars, volume).
class Slider final : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    /// Clamps (and rounds for whole numbers); listeners hear only real changes.
    void setValue(float v);
    float normalizedValue() const;

private:
    float value_ = 0.0f;
};

}  // namespace engine
