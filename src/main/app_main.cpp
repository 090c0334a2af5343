#include "main/app_main.hpp"

#include <cstdio>
#include <string>
#include <vector>

#include "main/command_line.hpp"
#include "main/content_hash.hpp"
#include "main/game_run.hpp"

namespace patrol {

namespace {
int refuse(const std::string& why) {
    std::fprintf(stderr, "patrolcity: %s\n", why.c_str());
    return 2;
}
}  // namespace

int appMain(int argc, char** argv) {
    // Whole lines on stdout, so that its lines and the warnings on stderr keep their order when
    // both go to one file or pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const ParseResult parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fprintf(stderr, "patrolcity: %s\n%s", parsed.error.c_str(), usageText().c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (parsed.options->contentHash) {
        // What a record's content hash is made of, to compare two installs file by file.
        const ContentHash content = hashContent(GameRun::contentDirectory(*parsed.options));
        if (!content.error.empty()) return refuse(content.error);
        std::fputs(content.manifest().c_str(), stdout);
        return 0;
    }
    GameRun run(*parsed.options);
    if (const std::string error = run.setup(); !error.empty()) return refuse(error);
    if (const std::string error = run.start(); !error.empty()) return refuse(error);
    return run.cleanup(run.iterate());
}

}  // namespace patrol
