#pragma once
// What a mode's vehicle brings to its levels, for the scene built around it. The bike, the boat,
// the jeep and the helicopter have an engine to switch and police lamps to light; the dog has
// neither, and it works on the island in the sea rather than in the city.
#include "session/game_mode.hpp"

namespace patrol {

/// Whether the HUD offers mode `mode` an engine switch and the police lamps' button.
constexpr bool hasEngineAndLamps(int mode) {
    return mode != kDogMode;
}

/// Whether mode `mode` is played on the island, so that its maps show the island.
constexpr bool playsOnIsland(int mode) {
    return mode == kDogMode;
}

}  // namespace patrol
