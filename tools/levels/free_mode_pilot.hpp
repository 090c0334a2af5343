#pragma once
// Free mode played with a player's inputs: the free-roam city, where missions start from zones
// and phone calls, and the endless missions' area, where start spots brief one police mission
// after another. The autopilot plays what a mission script asks for; this pilot does the rest a
// player does between missions: it answers calls (Accept), walks into the zones still offered,
// waits for the next call, closes the briefing dialog, walks to the endless objectives, blows
// the siren with the light button, and reads the coins each endless mission paid back from the
// save file.
#include <string>
#include <vector>

#include "autopilot.hpp"
#include "content/level_table.hpp"
#include "level_trial.hpp"
#include "missions/level_data.hpp"
#include "platform/core/ref.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace patrol {
class EndlessChase;
}

namespace patrol::levels {

class FreeModePilot {
public:
    /// Plays the free-mode area `root` (built from `level`) of the running world.
    FreeModePilot(engine::World& world, engine::GameObject& root, const LevelDescription& level);
    /// Reads the area's state and sets the inputs for the next frame.
    void update();
    /// Every mission this area asks for has been played through (in free roaming, and a call's
    /// wait has passed after the last without a call or a mission starting).
    bool finished() const;
    /// What the pilot is after now ("zone Zone4 of Stolen Car", "mission Park Gang: ...").
    const std::string& objective() const { return objective_; }
    /// Why the run did not pass: the missions left unplayed or unpaid, each with where it stood.
    std::string shortfall() const;
    /// Faults found along the way that fail the row even when every mission was played.
    const std::vector<std::string>& failures() const { return failures_; }
    /// What was played, for the row ("5 of 5 missions completed").
    std::string summary() const;

    /// Endless missions played through before the row can pass (the list has to cycle at least once
    /// past its first mission).
    static constexpr int kEndlessAtLeast = 2;

private:
    struct Mission {
        std::string name;
        engine::Ref<engine::GameObject> content;
        bool started = false;
        bool completed = false;
        std::string lastObjective;  // where it stood when it was last played
    };
    void roam();
    void patrol();
    void watchMissions();
    void watchEndless();
    void stand(const std::string& what);
    bool panelShows();
    /// Taps `button` (a child's name) of `screen` if it shows; true if tapped.
    bool press(engine::GameObject* screen, const char* button);
    int completedCount() const;
    bool allPlayed() const;

    engine::World& world_;
    Autopilot pilot_;
    bool endless_ = false;
    std::string objective_;
    std::vector<std::string> failures_;
    // Free roaming.
    std::vector<Mission> missions_;
    double quietUntil_ = -1.0;  // with every mission played: the end of the wait for a stray call
    bool rangLate_ = false;
    bool startedLate_ = false;
    // The endless missions.
    int endlessCount_ = 0;     // missions in the list
    int endlessDone_ = 0;      // played through and paid
    int endlessPaid_ = 0;      // of which the save file shows the 200 coins
    int coinsAtStart_ = -1;    // in the save file before the first mission
    bool wasRunning_ = false;  // an endless mission was running last frame
    int briefed_ = 0;          // briefing dialogs closed
    double sirenTapped_ = -1.0;
    double lastPress_ = -1.0;
    double chaseSince_ = -1.0;  // when the present mission's objectives were all reached
    int chasesCaught_ = 0;
    engine::Ref<EndlessChase> getaway_;  // of the mission running
    engine::Ref<engine::GameObject> instruction_;
    engine::Ref<engine::GameObject> heading_;  // the zone or start spot walked to
};

/// The free-mode row: the checks of the area's places on the navigation mesh (`checkLayout`
/// does the mission checkpoints, as for every level), then the pilot's run, within `cap`
/// seconds of play.
using LayoutCheck = void (*)(const Level_Data&, int, std::vector<std::string>&);
void runFreeModeTrial(const Catalog& catalog, const TrialOptions& options, int level, LayoutCheck checkLayout,
                      TrialResult& r);

/// The places of a free-mode area a player must reach (zones, kill targets, start spots,
/// endless objectives and getaway cars) that are off the navigation mesh or cannot be walked to
/// from `spawn`, one failure each.
std::vector<std::string> checkFreeModePlaces(engine::GameObject& root, const engine::Vector3& spawn);

}  // namespace patrol::levels
