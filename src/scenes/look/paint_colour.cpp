/*
 * Looks up a vehicle's chosen paint, falling back when the vehicle is unknown or has no paints.
 */
#include "scenes/look/paint_colour.hpp"

namespace patrol {

engine::Color paintColour(const std::vector<VehicleLook>& looks, size_t vehicle, int chosen,
                          engine::Color fallback) {
    if (vehicle >= looks.size() || looks[vehicle].paints.empty()) return fallback;
    const auto& paints = looks[vehicle].paints;
    // Choices count from 1; others give the first paint.
    if (chosen < 1 || static_cast<size_t>(chosen) > paints.size()) return paints.front().color;
    return paints[static_cast<size_t>(chosen - 1)].color;
}

}  // namespace patrol
