#pragma once
// A single 3D pad for trying pad input with the pointer in a scene: the knob follows the pointer
// at 0.3 in front of the main camera, read against the fixed centre `backPad`.
#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"
#include "platform/ui/text.hpp"

namespace patrol {

class test_pad_Editor final : public engine::Behaviour {
public:
    static constexpr float kPointerDepth = 0.3f;

    engine::Ref<engine::Transform> topPad;
    engine::Ref<engine::Transform> backPad;
    float X = 0.0f;
    float Y = 0.0f;
    /// Radius in world units.
    float Radi = 70.0f;
    engine::Ref<engine::Text> txtG;

    void onStart() override;
    void ondrag();
    void onrelease();

private:
    engine::Vector3 startLocal_;
};

}  // namespace patrol
