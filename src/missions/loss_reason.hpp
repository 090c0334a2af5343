#pragma once
// Why a level was lost, told to the player as the line under the failed panel's title. Each
// failure source reports its reason to the level controller as it fails the level.
#include <string_view>

namespace patrol {

/// The ways a running level can be lost.
enum class LossReason {
    None,                // not lost, or lost by a source that gave no reason
    TimeUp,              // the level timer ran out
    PlayerKilled,        // the on-foot player died
    FellInWater,         // the player went into the water
    DogDown,             // the police dog died
    DogInWater,          // the police dog fell into the sea
    RivalFinishedFirst,  // an enemy car reached the finish first
    BusLeftBehind,       // the escorted bus was left behind
};

/// The line the failed panel shows for a reason ("" for None).
std::string_view lossReasonText(LossReason why);

}  // namespace patrol
