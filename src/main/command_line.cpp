/*
 * Turns the argument list into Options in one pass from left to right, or into the first error
 * found. Each branch checks its own value on the spot; the pairing of mode and level waits until
 * the end, so the two may come in either order. An option given twice keeps its last value. Help
 * and the content hash only set flags here, which appMain looks at once the whole line has parsed,
 * so a bad argument after --help is still an error.
 */
#include "main/command_line.hpp"

#include <charconv>

#include "main/game_run.hpp"
#include "main/script_commands.hpp"
#include "session/game_mode.hpp"

namespace patrol {

namespace {
// Accepts the text only when the whole of it is one number that fits T. from_chars skips no
// leading spaces and takes no plus sign, and the pointer test refuses leftovers: 12 passes, 12x
// stops at the x, and an empty text or an overflowing number comes back with an error code.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

// The exit code comes from GameRun's constant and the script commands from their own help
// function, so the text follows both.
std::string usageText() {
    return "usage: patrolcity [options]\n"
           "  --headless         run without a window (the default where no display exists)\n"
           "  --frames N         run N frames, then exit\n"
           "  --seed N           seed the random generator\n"
           "  --data-dir DIR     keep the save file and preferences in DIR (by default\n"
           "                     $XDG_DATA_HOME/PatrolCity, else ~/.local/share/PatrolCity)\n"
           "  --script FILE      play a script of input and checks (one command a line)\n"
           "  --content-dir DIR  read level tables and settings from DIR\n"
           "  --screenshot FILE  write a PNG of the last frame to FILE (needs the window)\n"
           "  --record-audio FILE  render the sound into FILE (WAV) instead of the speakers\n"
           "  --scene N          start as the game starts, then load scene N at once\n"
           "  --mode M --level L play level L of mode M (as chosen in the menus)\n"
           "  --analytics-ready  send analytics events from the start (as after consent; in a\n"
           "                     run started with --scene or --mode, a consent kept in the save\n"
           "                     file does the same)\n"
           "  --clock DATE-TIME  start the calendar clock at YYYY-MM-DDTHH:MM:SS (local time)\n"
           "  --quality Q        graphics quality low, medium or high (instead of the setting)\n"
           "  --record FILE      write the run's input to FILE as a script --script plays back\n"
           "                     (the window's F9 key records to the data folder)\n"
           "  --bug-report DIR   at exit, write the record, the log, the save file, the\n"
           "                     preferences and the version into DIR (new or empty)\n"
           "  --content-hash     print the hash of every content file and of them all, then exit\n"
           "  --help             show this text\n" +
           scriptCommandsHelp() +
           "Exit status: 0 success, 2 bad argument or script line (or --screenshot with no\n"
           "  window), 3 a failed expectation or script command, " +
           std::to_string(GameRun::kExitProgressNotSaved) +
           " the run ended with progress\n"
           "  that could not be saved.\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. With --seed 42 at positions 0 and 1, i becomes 1 here and the loop
        // goes on at 2. Returns false when nothing follows the option.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--quality") {
            if (!value(v)) return {std::nullopt, "--quality needs low, medium or high"};
            if (v == "low") {
                // GameRun::settleWorld casts these numbers straight to engine::RenderQuality, so
                // they must stay in step with that enum.
                o.quality = 0;
            } else if (v == "medium") {
                o.quality = 1;
            } else if (v == "high") {
                o.quality = 2;
            } else {
                return {std::nullopt, "--quality: '" + v + "' is not low, medium or high"};
            }
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return {std::nullopt, "--frames needs a number of frames"};
            // Negative counts are refused because -1 in Options means that no count was given; 0
            // is accepted.
            if (!parseNumber(v, o.frames) || o.frames < 0)
                return {std::nullopt, "--frames: '" + v + "' is not a frame count"};
        } else if (a == "--seed") {
            // Unsigned, so from_chars refuses a minus sign: --seed -5 is an error, not a huge
            // wrapped number.
            unsigned long long s = 0;
            if (!value(v)) return {std::nullopt, "--seed needs a number"};
            if (!parseNumber(v, s)) return {std::nullopt, "--seed: '" + v + "' is not a whole number"};
            o.seed = s;
        } else if (a == "--data-dir") {
            // An empty value is refused because GameRun reads an empty path as the option not
            // being given.
            if (!value(o.dataDir) || o.dataDir.empty()) return {std::nullopt, "--data-dir needs a directory"};
        } else if (a == "--script") {
            if (!value(o.scriptPath) || o.scriptPath.empty()) return {std::nullopt, "--script needs a file"};
        } else if (a == "--record-audio") {
            if (!value(o.recordAudioPath) || o.recordAudioPath.empty())
                return {std::nullopt, "--record-audio needs a file"};
        } else if (a == "--screenshot") {
            if (!value(o.screenshotPath) || o.screenshotPath.empty())
                return {std::nullopt, "--screenshot needs a file"};
        } else if (a == "--content-dir") {
            if (!value(o.contentDir) || o.contentDir.empty())
                return {std::nullopt, "--content-dir needs a directory"};
        } else if (a == "--scene") {
            // Whether the scene exists is checked later, in GameRun::loadStartScene.
            if (!value(v) || !parseNumber(v, o.scene) || o.scene < 0)
                return {std::nullopt, "--scene needs a scene number"};
        } else if (a == "--mode") {
            if (!value(v) || !parseNumber(v, o.mode) || !isGameMode(o.mode)) {
                return {std::nullopt, "--mode needs a mode number from 1 to 6"};
            }
        } else if (a == "--level") {
            // 20 is only the outer bound: GameRun::chooseLevel compares the level with the count
            // of the chosen mode. Starting at 1 keeps 0 free to mean not given.
            if (!value(v) || !parseNumber(v, o.level) || o.level < 1 || o.level > 20) {
                return {std::nullopt, "--level needs a level number from 1 to 20"};
            }
        } else if (a == "--clock") {
            if (!value(v)) return {std::nullopt, "--clock needs a date-time YYYY-MM-DDTHH:MM:SS"};
            std::string why;
            o.clock = engine::DateTime::parseIso(v, &why);
            if (!o.clock) return {std::nullopt, "--clock: " + why};
        } else if (a == "--record") {
            if (!value(o.recordPath) || o.recordPath.empty()) return {std::nullopt, "--record needs a file"};
        } else if (a == "--bug-report") {
            if (!value(o.bugReportDir) || o.bugReportDir.empty())
                return {std::nullopt, "--bug-report needs a folder"};
        } else if (a == "--content-hash") {
            o.contentHash = true;
        } else if (a == "--analytics-ready") {
            o.analyticsReady = true;
        } else {
            return {std::nullopt, "unknown argument '" + a + "'"};
        }
    }
    // Zero stands for not given in both. With --level 3 alone the left side is true and the right
    // side false, so it is refused.
    if ((o.mode == 0) != (o.level == 0)) return {std::nullopt, "--mode and --level go together"};
    return {o, {}};
}

}  // namespace patrol
