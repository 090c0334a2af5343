#pragma once
// The game's modes, numbered from 1 as the session record (`GameManager::currentMode`), the menus,
// the level tables and the save file count them. Mode m's level list is entry m - 1 of
// `LevelManager::modes`, and its progress is `GameData::chapters`[m - 1].

namespace patrol {

inline constexpr int kBikeMode = 1;
inline constexpr int kBoatMode = 2;
inline constexpr int kDogMode = 3;
inline constexpr int kFreeMode = 4;
inline constexpr int kJeepMode = 5;
inline constexpr int kHeliMode = 6;
/// How many modes the game has (the last mode number).
inline constexpr int kModeCount = 6;

/// True for a mode number the game has (1 to kModeCount).
constexpr bool isGameMode(int mode) {
    return mode >= kBikeMode && mode <= kModeCount;
}

}  // namespace patrol
