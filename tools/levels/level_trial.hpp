#pragma once
// One level put to the test in two worlds of its own: in the first, the checks of its layout on
// the navigation mesh as it is loaded, then a run with no input at all (what a player who does
// nothing gets); in the second, the autopilot's run through to the result panel and its Next
// button.
#include <string>
#include <vector>

#include "level_catalog.hpp"

namespace patrol::levels {

struct TrialResult {
    int mode = 0;
    int level = 0;
    std::vector<std::string> kinds;
    bool won = false;
    bool lost = false;       // the level ended in failure (not merely unfinished)
    float time = 0.0f;       // seconds of play until the level was won or lost
    float limit = 0.0f;      // time limit, 0 when the level is not timed
    float left = 0.0f;       // time left on the clock at the end
    double simulated = 0.0;  // seconds of game time simulated by all the runs
    /// Why the autopilot did not win, empty when it did.
    std::string reason;
    /// Each check that failed, with its reason.
    std::vector<std::string> failures;
    /// Where Next on the victory panel leads ("level 3", "menu").
    std::string next;
    /// Worth knowing but no failure (an untimed level that a player who does nothing wins).
    std::vector<std::string> notes;

    bool passed() const { return won && failures.empty(); }
    /// One JSON line, as the child process of a parallel check reports.
    std::string toJson() const;
    static bool fromJson(const std::string& line, TrialResult& out);
};

struct TrialOptions {
    std::string contentDir;
    std::string dataDir;  // scratch folder for the save file and caches
    /// Longest play of a level that has no time limit, seconds.
    float untimedCap = 300.0f;
};

/// Plays level `level` of `mode` as described above.
TrialResult runTrial(const Catalog& catalog, const TrialOptions& options, int mode, int level);

}  // namespace patrol::levels
