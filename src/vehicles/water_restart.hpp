#pragma once
#include "platform/core/component.hpp"

namespace patrol {

/// Deadly water: the player falling in fails the level; anything else may float or sink.
class WaterRestart final : public engine::Behaviour {
public:
    static constexpr const char* kPlayerTag = "Player";

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace patrol
