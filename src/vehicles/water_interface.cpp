/*
 * Answers each height query with the object's current height, ignoring the point.
 */
#include "vehicles/water_interface.hpp"

#include "platform/core/transform.hpp"

namespace patrol {

float WaterInterface::getWaterHeight(const engine::Vector3& /*worldPoint*/) const {
    return transform().position().y;
}

}  // namespace patrol
