#pragma once
// The tuning of the player's seven guns (slot i is saved gun i), read from content/guns.json.
// Like the level tables it is checked whole before anything is handed out: a bad value stops
// the load with "FILE.guns[i].field: reason".
#include <optional>
#include <string>
#include <vector>

namespace patrol {

/// One gun of the player's weapon list.
struct GunTuning {
    std::string name;
    /// "shooter" (the game's own gun) or a weapon-kit kind: "dual_pistol", "shotgun",
    /// "minigun", "machine_gun", "rocket_launcher".
    std::string kind = "shooter";
    /// The clip of its shot, by its name in content/audio/clips.json.
    std::string sound = "fireSound";
    float damage = 50.0f;
    float range = 100.0f;
    float force = 500.0f;
    float spreadNormal = 0.08f;
    float spreadAim = 0.02f;
    int projectiles = 1;
    /// Rounds in a full magazine and in the reserve a gun starts with.
    int magazine = 20;
    int reserve = 200;
    /// Seconds one shot takes (the fire animation's length, or the kit gun's interval).
    float fireTime = 0.2f;
    float fireAnimSpeed = 1.1f;
    float reloadTime = 1.6f;
    float aimFOV = 45.0f;
    float normalFOV = 65.0f;
    /// A minigun's spin-up; a rocket's speed.
    float spinUp = 0.6f;
    float rocketSpeed = 40.0f;
};

struct GunTable {
    std::vector<GunTuning> guns;
};

struct GunTableLoad {
    std::optional<GunTable> table;
    std::string error;
};

/// The number of guns the save file keeps (and so the table must hold).
inline constexpr int kGunSlots = 7;

/// Parses and checks a gun table; `source` names the file in messages.
GunTableLoad parseGunTable(const std::string& source, const std::string& json);
GunTableLoad loadGunTable(const std::string& path);

}  // namespace patrol
