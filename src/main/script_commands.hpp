#pragma once
// The script language as one table: each command's word, the arguments it takes (as its help and
// its errors spell them), a line of help, how it reads its arguments and what it does when it
// runs. The parser, the runner and `--help` all read this table; a new command is one entry.
#include <span>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace patrol {

class FrameDriver;
class LogHistory;
class ScriptLine;
struct ScriptCommand;

/// What a running command reaches: the world, the frames, the log so far. A command that fails
/// says why in `failure`; the runner adds the file and line.
struct ScriptContext {
    engine::World& world;
    FrameDriver& frames;
    const LogHistory& log;
    std::string failure;
    bool quit = false;  // the script asked to stop, or the window was closed

    /// The object at `path`, active or not; null (with the failure said) when there is none.
    engine::GameObject* object(const std::string& path);
    /// Runs `count` frames; a closed window ends the script.
    void runFrames(long count);
    /// Runs frames until `reached` holds, at most `seconds` of them; the checks after it judge
    /// the outcome.
    template <class Reached>
    void runFramesUntil(double seconds, Reached reached) {
        for (long i = 0, limit = framesIn(seconds); i < limit && !reached() && !closed(); ++i) runFrames(1);
        quit = closed();
    }
    long framesIn(double seconds) const;
    bool fail(std::string why) {
        failure = std::move(why);
        return false;
    }

private:
    bool closed() const;
};

struct ScriptCommandForm {
    std::string_view word;
    std::string_view arguments;  // "SECONDS TEXT"; empty when it takes none
    std::string_view help;       // what it does, for --help
    void (*parse)(ScriptLine& line, ScriptCommand& into);
    bool (*run)(ScriptContext& context, const ScriptCommand& command);  // false: failed, see failure
};

/// Every command, in the order --help lists them.
std::span<const ScriptCommandForm> scriptCommands();
/// The command written `word`; null when there is none.
const ScriptCommandForm* findScriptCommand(std::string_view word);
/// The script commands' part of --help, from the table.
std::string scriptCommandsHelp();

}  // namespace patrol
