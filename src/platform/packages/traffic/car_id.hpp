#pragma once
// The number a street car carries: the index of its drivable copy in the game's list of cars.
#include "platform/core/component.hpp"

namespace engine::traffic {

/// The tag every street car's colliders carry.
inline constexpr const char* kTrafficCarTag = "ItsCar";

class CarID final : public Component {
public:
    int id = 0;
};

}  // namespace engine::traffic
