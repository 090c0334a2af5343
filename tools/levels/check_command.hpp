#pragma once
// `patrolcity-levels check`: every selected level played in a process of its own (the engine
// keeps one running world per process, so levels run side by side as processes, never as
// threads), `jobs` at a time, with a progress line; then one row a level.
#include <string>
#include <vector>

#include "level_trial.hpp"

namespace patrol::levels {

struct CheckOptions {
    std::string contentDir;
    int jobs = 1;
    int mode = 0;            // the one mode chosen; 0: every mode, or those of `modes`
    std::vector<int> modes;  // the modes chosen; empty: every mode
    int level = 0;           // 0: every level
    std::string self;        // this program, started once per level
};

/// Runs the check; the exit status: 0 when every row passed, 1 when one failed, 2 on bad input.
int runCheck(const CheckOptions& options);

/// The table of results, one row a level, as printed.
std::string formatTable(const std::vector<TrialResult>& rows);

}  // namespace patrol::levels
