#pragma once
// Draws a floating health bar in the world: the bar's mesh is stretched to the fill of the
// `FillBAR` image on the same object, shrinking towards its left end.
#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"

namespace patrol {

class HealthBarMesh final : public engine::Behaviour {
public:
    /// The mesh that shows the fill.
    engine::Ref<engine::Transform> bar;

    void onUpdate() override;

private:
    float fullWidth_ = -1.0f;
};

}  // namespace patrol
