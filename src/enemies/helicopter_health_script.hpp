#pragma once
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

/// An enemy helicopter's figures, kept with it for the scene; enemy helicopters are not shot
/// down in this game.
class HelicopterHealthScript final : public engine::Behaviour {
public:
    float helicopterHealth = 200.0f;
    float radius = 5.0f;
    float power = 10.0f;
    engine::Ref<engine::GameObject> WheelObject;
    engine::Ref<engine::GameObject> Explosion;
    engine::Ref<engine::GameObject> flush;
};

}  // namespace patrol
