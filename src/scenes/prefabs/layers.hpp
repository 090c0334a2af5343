#pragma once
// The physics layers of the game's scenes.
namespace patrol::layers {

inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kWater = 4;
inline constexpr int kUi = 5;
inline constexpr int kPlayer = 8;
inline constexpr int kVehicle = 9;
inline constexpr int kTraffic = 10;
inline constexpr int kEnemy = 11;
inline constexpr int kTrigger = 12;
/// Things that float on the water (the boat-physics package) instead of resting on its surface.
inline constexpr int kFloating = 13;
/// People knocked down by cars: they rest on the ground, and nothing else meets them.
inline constexpr int kFallen = 14;
/// The harbour's surface: water to everything that falls in, which sinks through it; only the
/// route boats of the boat levels (on the enemy layer) ride on it.
inline constexpr int kHarbourSurface = 15;

}  // namespace patrol::layers
