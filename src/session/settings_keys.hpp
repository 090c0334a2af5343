#pragma once
// The player's settings (the settings screen of the main menu and the pause panel). They live in
// the preference store beside the game's fixed keys, under names of their own that clash with
// none of those; left at their defaults they change nothing of how the game plays or sounds.
#include "session/pref_keys.hpp"

namespace patrol::pref::settings {

/// Music volume, 0–100 %.
inline constexpr IntKey musicVolume{"Settings_MusicVolume", 100};
/// Effects volume (everything that is not music), 0–100 %.
inline constexpr IntKey effectsVolume{"Settings_EffectsVolume", 100};
/// Graphics quality: 0 low, 1 medium, 2 high.
inline constexpr IntKey graphicsQuality{"Settings_GraphicsQuality", 2};
/// Size of the on-screen touch controls, 50–150 % of the layout's size.
inline constexpr IntKey touchControlSize{"Settings_TouchControlSize", 100};

inline constexpr int kQualityLow = 0;
inline constexpr int kQualityMedium = 1;
inline constexpr int kQualityHigh = 2;

}  // namespace patrol::pref::settings
