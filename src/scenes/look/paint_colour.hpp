#pragma once
// The colour a vehicle's bodywork wears: the paint the player chose for it in the garage. The
// models' "Paint" parts take it from the renderer's material, in the garage and in a level alike.
#include <cstddef>
#include <vector>

#include "content/shop_table.hpp"
#include "platform/math/color.hpp"

namespace patrol {

/// The bodywork of the police bike and boat before any paint: police blue.
inline constexpr engine::Color kPoliceBlue{0x1E / 255.0f, 0x4F / 255.0f, 0xA0 / 255.0f, 1.0f};
/// The dog's coat before any paint.
inline constexpr engine::Color kDogCoat{0x9A / 255.0f, 0x6A / 255.0f, 0x3A / 255.0f, 1.0f};

/// Paint `chosen` (1-based, as saved) of vehicle `vehicle` (0-based) of a mode; the vehicle's
/// first paint when the number is out of range, `fallback` when the table has no paints for it.
engine::Color paintColour(const std::vector<VehicleLook>& looks, size_t vehicle, int chosen,
                          engine::Color fallback);

}  // namespace patrol
