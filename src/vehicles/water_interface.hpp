#pragma once
#include "platform/core/component.hpp"
#include "platform/packages/boat/water_surface.hpp"

namespace patrol {

/// The water the boats float on, for the boat-physics package: a flat surface at the height of
/// this object, wherever it is asked.
class WaterInterface final : public engine::Behaviour, public engine::boat::WaterSurface {
public:
    float getWaterHeight(const engine::Vector3& worldPoint) const override;
};

}  // namespace patrol
