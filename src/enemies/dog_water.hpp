#pragma once
#include "platform/core/component.hpp"

namespace patrol {

/// The open sea round the dog's island: a police dog that falls in drowns (its controller's
/// `Die`, which fails the level). Anything else that enters is left to the other components.
class DogWater final : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace patrol
