#pragma once
// The executable's flags. Parsing never exits: it returns the options or the reason they are wrong.
#include <optional>
#include <string>
#include <vector>

#include "platform/app/calendar_clock.hpp"

namespace patrol {

struct Options {
    bool headless = false;
    bool help = false;
    long frames = -1;  // -1: until quit (headless: a default run)
    std::optional<unsigned long long> seed;
    std::string dataDir;
    std::string scriptPath;
    std::string screenshotPath;   // a PNG of the last frame (needs the window)
    std::string recordAudioPath;  // the mix as a WAV file, rendered off any sound card
    std::string contentDir;
    int scene = -1;  // load this scene after the first one
    int mode = 0;    // with level: set the session as the menus would
    int level = 0;
    bool analyticsReady = false;            // as an accepted consent would
    std::optional<engine::DateTime> clock;  // the calendar clock starts here instead of the wall clock
    int quality = -1;                       // --quality: 0 low, 1 medium, 2 high; -1 the setting
    std::string recordPath;                 // the run's input written as a script
    std::string bugReportDir;               // a folder of the record, log, save and version at exit
    bool contentHash = false;               // print the content's hashes and exit
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usageText();

}  // namespace patrol
