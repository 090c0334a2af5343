#pragma once
// The shop table, read from content/shop.json: the prices and figures of the vehicles (one list
// for every mode), the names and paint sets of each mode's vehicles, the characters and the
// guns, and the price of a paint. The loader checks everything before it hands anything out: a
// bad value stops the load with the file, the entry and the field.
#include <optional>
#include <string>
#include <vector>

#include "platform/math/color.hpp"

namespace patrol {

struct PaintSpec {
    std::string name;
    engine::Color color;
};

/// Price and figures (0 to 100) of vehicle n, whatever the mode.
struct VehicleSpec {
    int price = 0;
    int speed = 0;
    int acceleration = 0;
    int handling = 0;
    int braking = 0;
};

/// A vehicle of one mode as the garage shows it.
struct VehicleLook {
    std::string name;
    std::vector<PaintSpec> paints;
};

struct CharacterSpec {
    std::string name;
    int price = 0;
    int health = 0;
    int armour = 0;
    int stamina = 0;
};

struct GunSpec {
    std::string name;
    int price = 0;
    int damage = 0;
    int fireRate = 0;
    int range = 0;
    int magazine = 0;
};

struct ShopTable {
    int texturePrice = 2000;
    std::vector<VehicleSpec> vehicles;
    std::vector<VehicleLook> bikes;  // bike mode
    std::vector<VehicleLook> boats;  // boat mode
    std::vector<VehicleLook> dogs;   // dog mode
    std::vector<VehicleLook> jeeps;  // jeep mode
    std::vector<VehicleLook> helis;  // heli mode
    std::vector<CharacterSpec> characters;
    std::vector<GunSpec> guns;

    /// The saved record holds this many of each (so the table may hold no more).
    static constexpr int kMaxVehicles = 5;
    static constexpr int kMaxCharacters = 5;
    static constexpr int kMaxGuns = 7;
};

struct ShopTableLoad {
    std::optional<ShopTable> table;
    std::string error;
};

/// Parses and checks a shop table; `source` names the file in messages.
ShopTableLoad parseShopTable(const std::string& source, const std::string& json);
ShopTableLoad loadShopTable(const std::string& path);

}  // namespace patrol
