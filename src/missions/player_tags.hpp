#pragma once
// The tags the missions' triggers know the player by: the officer on foot, and the vehicle the
// officer rides (every mode's vehicle carries the bike's tag).
namespace patrol {

inline constexpr const char* kOnFootTag = "Player";
inline constexpr const char* kVehicleTag = "Bike";

}  // namespace patrol
