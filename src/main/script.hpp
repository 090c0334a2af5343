#pragma once
// Scripts of input and checks for headless play: one command a line, '#' starts a comment. The
// whole file is parsed before anything runs, so a bad line stops the run before it starts. What
// the commands are (their words, arguments, what they do and their help) is one table, in
// script_commands.cpp.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/calendar_clock.hpp"

namespace patrol {

struct ScriptCommandForm;

struct ScriptCommand {
    const ScriptCommandForm* form = nullptr;  // the table's entry for the command's word
    int line = 0;
    std::string name;  // button, axis, key, object path, log text or file
    std::string text;  // expect-text: the text the object must show; type: the text typed
    double numbers[5] = {0, 0, 0, 0, 0};
    engine::DateTime when;  // clock-set

    /// The command's word, as written in the script ("wait", "expect-log", ...).
    std::string_view word() const;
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
