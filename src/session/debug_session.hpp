#pragma once
// The debug values the gameplay scene carries so it can be opened without the menus. Whichever
// component is created first seeds the session record; a record set up by the menus is kept.
namespace patrol {

class GameManager;

struct DebugSession {
    int debugMode = 1;
    int debugLevel = 1;
    int debugVehical = 1;
    int debugPlayer = 1;

    /// Seeds `gm` when no session was set up (SessionStatus other than 1). True if it seeded.
    bool seed(GameManager& gm) const;
};

}  // namespace patrol
