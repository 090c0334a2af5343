#pragma once
#include "platform/core/component.hpp"

namespace patrol {

/// Carried by every traffic car that has a drivable copy: the index of that copy in
/// ChangePlayerMode::rccCars.
class CarID final : public engine::Behaviour {
public:
    int id = 0;
};

}  // namespace patrol
