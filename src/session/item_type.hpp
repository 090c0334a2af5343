#pragma once
// The item kinds named in preference keys (textures of vehicles, selections).
#include <optional>
#include <string_view>

namespace patrol {

/// Kinds of items; the names are part of the preference keys and keep their spelling.
enum class ItemType { Bike = 0, Car = 1, Boat = 2, Truck = 3, Charactor = 4, Gun = 5, hele = 6 };

/// "Bike", "Car", "Boat", "Truck", "Charactor", "Gun" or "hele".
std::string_view itemTypeName(ItemType type);
/// The type with that exact name, if any.
std::optional<ItemType> itemTypeFromName(std::string_view name);

}  // namespace patrol
