#pragma once
// Scripts of input and checks for headless play: one command a line, '#' starts a comment. The
// whole file is parsed before anything runs, so a bad line stops the run before it starts.
#include <optional>
#include <string>
#include <vector>

#include "platform/app/calendar_clock.hpp"

namespace patrol {

struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Press,
        Hold,
        Axis,
        Click,
        Tap,
        Warp,
        ExpectLog,
        WaitLog,
        WaitActive,
        WaitInactive,
        ExpectActive,
        ExpectInactive,
        ExpectNear,
        Inspect,
        Screenshot,
        Key,
        ExpectText,
        MouseClick,
        Type,
        ClockSet,
        ClockAdvance,
        Quit
    };
    Kind kind;
    int line = 0;
    std::string name;  // button, axis, key, object path, log text or file
    std::string text;  // expect-text: the text the object must show
    double numbers[4] = {0, 0, 0, 0};
    engine::DateTime when;  // clock-set
};

struct Script {
    std::string path;
    std::vector<ScriptCommand> commands;
};

struct ScriptParse {
    std::optional<Script> script;
    std::string error;  // "FILE:LINE: what is wrong"
};

ScriptParse parseScript(const std::string& path, const std::string& text);
ScriptParse loadScript(const std::string& path);

}  // namespace patrol
