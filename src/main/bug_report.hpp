#pragma once
// A folder a player can send with a bug: the run's record, its log, the save file and its backup,
// the preferences and what built the game. It is written into a folder that is new or empty and
// every file is created fresh, so it never replaces a file of the player's.
#include <map>
#include <string>
#include <vector>

namespace patrol {

struct BugReport {
    std::string record;            // the record, header first
    std::vector<std::string> log;  // every line logged in the run
    std::string version;           // build, content hash, seed and flags
    std::string contentManifest;   // each content file's hash
    /// Files copied in by their name in the report ("GameData", "prefs.json"), with their bytes;
    /// "at-start/..." for the ones the record starts from.
    std::map<std::string, std::string> files;
};

/// Empty when `dir` may take a report (it is not there yet, or is an empty folder), else why not.
std::string checkBugReportFolder(const std::string& dir);
/// Writes the report into `dir`; empty on success, else what failed.
std::string writeBugReport(const std::string& dir, const BugReport& report);

}  // namespace patrol
