#pragma once
// A single thumb pad on the interface, driven by the drag and release events of its element
// (ondrag while dragged, onrelease on release), with a tap timer (StartTimer on press,
// StopTimer on release): a press shorter than `trigTime` counts as a tap.
#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"

namespace patrol {

class Pad final : public engine::Behaviour {
public:
    /// The knob.
    engine::Ref<engine::Transform> topPad;
    float X = 0.0f;
    float Y = 0.0f;
    /// Radius in pixels.
    float Radi = 70.0f;
    /// Longest press, in seconds, that still counts as a tap.
    float trigTime = 0.2f;
    /// Whether the last press was a tap.
    bool triggered = false;

    void onStart() override;
    void ondrag();
    void onrelease();
    void StartTimer();
    void StopTimer();

private:
    engine::Vector3 start_;
    double pressedAt_ = 0.0;
    double releasedAt_ = 0.0;
};

}  // namespace patrol
