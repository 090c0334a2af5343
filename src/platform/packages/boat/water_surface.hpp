#pragma once
// What the boat-physics package asks of the water a boat floats on: the height of the surface
// under a world point. The game's water components answer it.
#include "platform/math/vector3.hpp"

namespace engine::boat {

class WaterSurface {
public:
    virtual ~WaterSurface() = default;
    /// World height of the water's surface at the x and z of `worldPoint`.
    virtual float getWaterHeight(const Vector3& worldPoint) const = 0;
};

}  // namespace engine::boat
