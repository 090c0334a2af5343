/*
 * Maps each way of losing a level to its fixed line for the player; every view points at a string
 * literal, so it stays valid for the whole run.
 */
#include "missions/loss_reason.hpp"

namespace patrol {

std::string_view lossReasonText(LossReason why) {
    switch (why) {
        case LossReason::None:
            return "";
        case LossReason::TimeUp:
            return "Time is up";
        case LossReason::PlayerKilled:
            return "You were killed";
        case LossReason::FellInWater:
            return "You fell into the water";
        case LossReason::DogDown:
            return "Your dog is down";
        case LossReason::DogInWater:
            return "Your dog fell into the sea";
        case LossReason::RivalFinishedFirst:
            return "The racer beat you to the finish";
        case LossReason::BusLeftBehind:
            return "The bus was left behind";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

}  // namespace patrol
