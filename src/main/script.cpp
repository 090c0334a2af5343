/*
 * Turns script text into a list of checked commands, stopping at the first bad line with its file
 * and line number. Each line loses its comment, is split into words, and its first word picks the
 * table entry whose parse function fills a ScriptCommand from the rest. Nothing is run here, and a
 * failed parse hands back no commands at all.
 */
#include "main/script.hpp"

#include <algorithm>
#include <sstream>

#include "main/script_commands.hpp"
#include "main/script_line.hpp"
#include "platform/storage/atomic_file.hpp"

namespace patrol {

namespace {

// Words split at blanks; a word in double quotes may hold blanks ("Mouse X"). An unclosed quote
// runs to the end of the line.
std::vector<ScriptLine::Word> words(const std::string& line) {
    std::vector<ScriptLine::Word> out;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            const size_t end = close == std::string::npos ? line.size() : close;
            // The second value is the offset just past the word and its closing quote. In `axis
            // "Mouse X" 1` the quotes stand at 5 and 13, giving the word `Mouse X` and offset 14.
            // With no closing quote, end + 1 would lie past the line, hence the min.
            out.push_back({line.substr(i + 1, end - i - 1), std::min(end + 1, line.size())});
            i = end + 1;
            continue;
        }
        const size_t found = line.find_first_of(" \t\r", i);
        const size_t end = found == std::string::npos ? line.size() : found;
        out.push_back({line.substr(i, end - i), end});
        i = end;
    }
    return out;
}

}  // namespace

std::string_view ScriptCommand::word() const {
    return form != nullptr ? form->word : std::string_view{};
}

ScriptParse parseScript(const std::string& path, const std::string& text) {
    Script script{path, {}};
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = raw;
        // A log line may hold '#': expect-log keeps the whole of its line.
        if (const size_t hash = line.find('#');
            hash != std::string::npos && line.rfind("expect-log", 0) != 0) {
            line = line.substr(0, hash);
        }
        auto w = words(line);
        // Blank and comment-only lines end here, after lineNo has counted them, so errors name the
        // line an editor shows.
        if (w.empty()) continue;
        const auto where = [&] { return path + ":" + std::to_string(lineNo) + ": "; };
        const ScriptCommandForm* form = findScriptCommand(w.front().text);
        if (form == nullptr) return {std::nullopt, where() + "unknown command '" + w.front().text + "'"};
        ScriptCommand command;
        command.form = form;
        command.line = lineNo;
        // The word offsets were taken from `line`, which is `raw` or a prefix of it, so they fit
        // `raw` too.
        ScriptLine read(raw, std::move(w), form->arguments);
        form->parse(read, command);
        if (!read.ok()) return {std::nullopt, where() + read.error()};
        script.commands.push_back(std::move(command));
    }
    return {std::move(script), {}};
}

ScriptParse loadScript(const std::string& path) {
    std::string error;
    const auto text = engine::AtomicFile::read(path, &error, 4u << 20);
    if (!text) return {std::nullopt, error};
    return parseScript(path, *text);
}

}  // namespace patrol
