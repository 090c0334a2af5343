// patrolcity-levels check [--content-dir DIR] [--jobs N] [--mode M[,M...]] [--level L]
//   plays every level of every mode (or of the modes listed) headless with the autopilot and prints one row a
//   level; exits 1 when a row failed, 2 on a bad command line.
// patrolcity-levels play --mode M --level L [--content-dir DIR] [--data-dir DIR]
//   plays one level and prints its result as one JSON line (what `check` runs per level);
//   with PC_LEVELS_LOG set, the game's log goes to the console as well. The save file and the
//   preferences go to a scratch folder removed afterwards, or stay in the folder --data-dir names.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "check_command.hpp"
#include "level_catalog.hpp"
#include "level_trial.hpp"
#include "platform/core/log.hpp"

namespace {

const char* kUsage =
    "usage: patrolcity-levels check [--content-dir DIR] [--jobs N] [--mode M[,M...]] [--level L]\n"
    "       patrolcity-levels play --mode M --level L [--content-dir DIR] [--data-dir DIR]\n";

bool number(const std::string& text, int lo, int hi, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

std::string selfPath(const char* argv0) {
    std::error_code ec;
    const auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(argv0) : p.string();
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || (args[0] != "check" && args[0] != "play")) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    patrol::levels::CheckOptions o;
    o.contentDir = PC_DEFAULT_CONTENT_DIR;
    o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string dataDir;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--content-dir" && hasValue) {
            o.contentDir = args[++i];
        } else if (a == "--data-dir" && hasValue && args[0] == "play") {
            dataDir = args[++i];
        } else if (a == "--jobs" && hasValue) {
            if (!number(args[++i], 1, 256, o.jobs)) {
                std::fprintf(stderr, "patrolcity-levels: --jobs takes a number from 1 to 256, not '%s'\n",
                             args[i].c_str());
                return 2;
            }
        } else if (a == "--mode" && hasValue) {
            // One mode, or a list of them ("1,2,3,5,6") for check.
            const std::string list = args[++i];
            o.modes.clear();
            size_t from = 0;
            while (true) {
                const size_t comma = list.find(',', from);
                int m = 0;
                if (!number(list.substr(from, comma == std::string::npos ? std::string::npos : comma - from),
                            1, 6, m)) {
                    std::fprintf(stderr,
                                 "patrolcity-levels: --mode takes a mode from 1 to 6 or a list of them "
                                 "(1,2,5), not '%s'\n",
                                 list.c_str());
                    return 2;
                }
                o.modes.push_back(m);
                if (comma == std::string::npos) break;
                from = comma + 1;
            }
            o.mode = o.modes.size() == 1 ? o.modes.front() : 0;
        } else if (a == "--level" && hasValue) {
            if (!number(args[++i], 1, 20, o.level)) {
                std::fprintf(stderr, "patrolcity-levels: --level takes a level from 1 to 20, not '%s'\n",
                             args[i].c_str());
                return 2;
            }
        } else {
            std::fprintf(stderr, "patrolcity-levels: unknown or incomplete option '%s'\n%s", a.c_str(),
                         kUsage);
            return 2;
        }
    }
    if (o.level != 0 && o.mode == 0) {
        std::fprintf(stderr, "patrolcity-levels: --level needs --mode with one mode\n");
        return 2;
    }
    if (args[0] == "check") {
        o.self = selfPath(argv[0]);
        return patrol::levels::runCheck(o);
    }
    if (o.mode == 0 || o.level == 0) {
        std::fprintf(stderr, "patrolcity-levels: play needs --mode (one mode) and --level\n");
        return 2;
    }
    // One level: its own scratch data folder, so parallel runs never share a save file.
    // The game's log stays quiet (the result line is the output) unless asked for, to debug a level.
    engine::Log::setConsole(std::getenv("PC_LEVELS_LOG") != nullptr);
    std::error_code ec;
    const std::filesystem::path scratch = dataDir.empty() ? std::filesystem::temp_directory_path(ec) /
                                                                ("pc-levels-" + std::to_string(::getpid()))
                                                          : std::filesystem::path(dataDir);
    patrol::levels::TrialOptions t;
    t.contentDir = o.contentDir;
    t.dataDir = scratch.string();
    const patrol::levels::Catalog catalog = patrol::levels::readCatalog(o.contentDir);
    const patrol::levels::TrialResult r = patrol::levels::runTrial(catalog, t, o.mode, o.level);
    if (dataDir.empty()) std::filesystem::remove_all(scratch, ec);
    std::printf("%s\n", r.toJson().c_str());
    return r.passed() ? 0 : 1;
}
