#pragma once
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

/// One way-point of a cut-scene camera path: its object's place and local angles are where the
/// camera goes.
class CAmPointScript final : public engine::Behaviour {
public:
    /// Pause (scaled seconds) before the camera starts towards this point.
    float waitTime = 0.0f;
    /// Carried by the scene data, not used.
    float time = 0.0f;
    /// Shown when the camera starts towards this point (may be empty).
    engine::Ref<engine::GameObject> nextPoint;
};

}  // namespace patrol
