#pragma once
// The session record: what the player chose in the menus and the state of the level being
// played. A plain object created on first use that lives as long as the running world (the
// process); it is never written to disk.
#include <optional>
#include <string>

#include "session/game_mode.hpp"

namespace patrol {

class GameManager {
public:
    int CurrentLevel = 1;
    /// None while the level is played; "Loose" once it is lost.
    std::optional<std::string> GameStatus;
    int SessionStatus = 0;
    bool IsGameStart = false;
    int CurrentBike = 1;
    int CurrentGun = 1;
    int CurrentChracter = 1;
    bool isFirsttime = true;
    int currentMode = 1;
    bool isFire = false;
    int FreeModeCount = 1;

    /// The single record, created with the initial values on first call.
    static GameManager& Instance();

    /// True when the running level has been lost.
    bool isLost() const { return GameStatus.has_value() && *GameStatus == kLoose; }
    static constexpr const char* kLoose = "Loose";
};

}  // namespace patrol
