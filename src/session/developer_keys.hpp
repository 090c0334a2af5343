#pragma once
// Switches for the game's developers, kept in the preference store under names of their own.
// A player never meets them: off by default, and no screen of the game turns them on.
#include "session/pref_keys.hpp"

namespace patrol::pref::developer {

/// 1: the main menu carries a button to the ad test panel, which exercises every advert call.
inline constexpr IntKey adTestPanel{"Developer_AdTestPanel", 0};

}  // namespace patrol::pref::developer
