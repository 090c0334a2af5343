/*
 * Maps item types to names and back through one table, whose order must follow the enum values:
 * Gun is 5 and reads entry 5.
 */
#include "session/item_type.hpp"

#include <array>

namespace patrol {

namespace {
constexpr std::array<std::string_view, 7> kNames = {"Bike",      "Car", "Boat", "Truck",
                                                    "Charactor", "Gun", "hele"};
}

std::string_view itemTypeName(ItemType type) {
    const auto i = static_cast<std::size_t>(type);
    // A negative value turns into a huge index and also gives the empty name.
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<ItemType> itemTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<ItemType>(i);
    }
    return std::nullopt;
}

}  // namespace patrol
