/*
 * Turns script text into a list of typed commands, or into one error that names the file and line.
 * Each line loses its comment, is split into words, and goes through a chain of branches on the
 * first word that checks the arguments and fills a ScriptCommand. The first bad line ends the
 * parse, and the commands gathered before it are dropped. Free text such as log lines is cut from
 * the raw line instead of the words, which keeps its inner blanks. The script runner relies on the
 * ranges checked here and does not check them again.
 */
#include "main/script.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/storage/atomic_file.hpp"

namespace patrol {

namespace {
// Upper bounds for waits and frame counts. One million also fits a 32-bit long, which the runner's
// cast to long depends on.
constexpr double kMaxSeconds = 3600.0;
constexpr double kMaxFrames = 1'000'000.0;

// Words split at blanks; a word in double quotes may hold blanks ("Mouse X"). An unclosed quote
// runs to the end of the line.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        // Only a quote at the start of a word opens a quoted one: axis "Mouse X" 0.5 gives three
        // words, the second without its quotes. Two quotes in a row give an empty word, which
        // still counts as an argument.
        if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            const size_t end = close == std::string::npos ? line.size() : close;
            out.push_back(line.substr(i + 1, end - i - 1));
            // Steps over the closing quote. Without one, end is the line's size, so i passes it
            // and the loop ends.
            i = end + 1;
            continue;
        }
        const size_t end = line.find_first_of(" \t\r", i);
        out.push_back(line.substr(i, end == std::string::npos ? std::string::npos : end - i));
        i = end == std::string::npos ? line.size() : end;
    }
    return out;
}

// Accepts a text only if all of it is one finite number. The test on ptr rejects "5s", where
// from_chars stops after the 5, and isfinite rejects "inf" and "nan", which from_chars itself
// takes.
bool number(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// The rest of the line after the command word, trimmed.
std::string restOf(const std::string& line, const std::string& command) {
    // The command must occur in the line, because a find that fails is not checked before the size
    // is added. With "expect-log  Level 2 " the search for text starts at 10, start is 12 and end
    // is 18, so the result is "Level 2".
    const size_t at = line.find(command) + command.size();
    const size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string::npos) return {};
    const size_t end = line.find_last_not_of(" \t\r");
    return line.substr(start, end - start + 1);
}
}  // namespace

ScriptParse parseScript(const std::string& path, const std::string& text) {
    Script script{path, {}};
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Captures lineNo by reference, so the message carries the line being read at the moment of
    // the failure, counted from 1.
    auto fail = [&](const std::string& why) {
        return ScriptParse{std::nullopt, path + ":" + std::to_string(lineNo) + ": " + why};
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = raw;
        if (const size_t hash = line.find('#');
            hash != std::string::npos && line.rfind("expect-log", 0) != 0) {
            // Cuts only the working copy; raw keeps the whole line for the commands that take free
            // text.
            line = line.substr(0, hash);
        }
        const auto w = words(line);
        if (w.empty()) continue;
        // Quit is a placeholder here; every accepted command sets its own kind below.
        ScriptCommand c{ScriptCommand::Kind::Quit, lineNo, {}, {}, {}, {}};
        const std::string& cmd = w[0];
        // Counts the words after the command and wants exactly n. An empty optional means the
        // check passed; otherwise the caller returns the failure it holds.
        auto needArgs = [&](size_t n, const char* form) -> std::optional<ScriptParse> {
            if (w.size() != n + 1) return fail("'" + cmd + "' takes " + form);
            return std::nullopt;
        };
        auto needNumber = [&](size_t index, double lo, double hi,
                              const char* what) -> std::optional<ScriptParse> {
            double v = 0;
            if (!number(w[index], v)) return fail("'" + w[index] + "' is not a number (" + what + ")");
            if (v < lo || v > hi) return fail(std::string(what) + " " + w[index] + " is out of range");
            // The slot depends on whether the name is already set, so the order of assignments in
            // each branch matters. In "hold Fire 2" the name comes first and word 2 goes to slot
            // 0; in "wait 2" there is no name and word 1 goes to slot 0.
            c.numbers[index - (c.name.empty() ? 1 : 2)] = v;
            return std::nullopt;
        };
        if (cmd == "wait") {
            if (auto e = needArgs(1, "SECONDS")) return *e;
            c.kind = ScriptCommand::Kind::Wait;
            if (auto e = needNumber(1, 0, kMaxSeconds, "seconds")) return *e;
        } else if (cmd == "frames") {
            if (auto e = needArgs(1, "N")) return *e;
            c.kind = ScriptCommand::Kind::Frames;
            if (auto e = needNumber(1, 0, kMaxFrames, "frames")) return *e;
            // The range check lets 2.5 through, and the runner's cast would drop the fraction.
            if (c.numbers[0] != std::floor(c.numbers[0])) return fail("frames must be a whole number");
        } else if (cmd == "press") {
            if (auto e = needArgs(1, "BUTTON")) return *e;
            c.kind = ScriptCommand::Kind::Press;
            c.name = w[1];
        } else if (cmd == "hold") {
            if (auto e = needArgs(2, "BUTTON SECONDS")) return *e;
            c.kind = ScriptCommand::Kind::Hold;
            c.name = w[1];
            if (auto e = needNumber(2, 0, kMaxSeconds, "seconds")) return *e;
        } else if (cmd == "axis") {
            // Axis names may hold spaces ("Mouse X"): every word but the value is the name.
            if (w.size() < 3) return fail("'axis' takes NAME VALUE");
            c.kind = ScriptCommand::Kind::Axis;
            c.name = w[1];
            // Joins unquoted words with one blank each: axis Mouse X 0.5 gives the name "Mouse X",
            // the same as the quoted form.
            for (size_t k = 2; k + 1 < w.size(); ++k) c.name += " " + w[k];
            double v = 0;
            // The value's position varies with the length of the name, so needNumber would pick
            // the wrong slot: in axis Mouse X 0.5 the value is word 3 and would land in slot 1. It
            // is stored in slot 0 by hand.
            if (!number(w.back(), v)) return fail("'" + w.back() + "' is not a number (value)");
            if (v < -1e6 || v > 1e6) return fail("value " + w.back() + " is out of range");
            c.numbers[0] = v;
        } else if (cmd == "click") {
            if (auto e = needArgs(1, "OBJECT/PATH")) return *e;
            c.kind = ScriptCommand::Kind::Click;
            c.name = w[1];
        } else if (cmd == "tap") {
            if (auto e = needArgs(2, "X Y")) return *e;
            c.kind = ScriptCommand::Kind::Tap;
            if (auto e = needNumber(1, -1e6, 1e6, "x")) return *e;
            if (auto e = needNumber(2, -1e6, 1e6, "y")) return *e;
        } else if (cmd == "warp") {
            if (auto e = needArgs(4, "OBJECT/PATH X Y Z")) return *e;
            c.kind = ScriptCommand::Kind::Warp;
            c.name = w[1];
            // Words 2 to 4 go to slots 0 to 2, as the name is set already.
            for (size_t k = 2; k <= 4; ++k)
                if (auto e = needNumber(k, -1e6, 1e6, "coordinate")) return *e;
        } else if (cmd == "wait-log") {
            if (w.size() < 3) return fail("'wait-log' takes SECONDS TEXT");
            c.kind = ScriptCommand::Kind::WaitLog;
            // Read before the name is set, so that the seconds land in slot 0.
            if (auto e = needNumber(1, 0, kMaxSeconds, "seconds")) return *e;
            // The inner call drops the command and the outer one the seconds: "wait-log 5 Level 2"
            // becomes "5 Level 2", then "Level 2".
            c.name = restOf(restOf(raw, "wait-log"), w[1]);
        } else if (cmd == "wait-active" || cmd == "wait-inactive") {
            if (auto e = needArgs(2, "SECONDS OBJECT/PATH")) return *e;
            c.kind =
                cmd == "wait-active" ? ScriptCommand::Kind::WaitActive : ScriptCommand::Kind::WaitInactive;
            // The seconds come before the path here, so they must be stored while the name is
            // still empty.
            if (auto e = needNumber(1, 0, kMaxSeconds, "seconds")) return *e;
            c.name = w[2];
        } else if (cmd == "expect-log") {
            c.kind = ScriptCommand::Kind::ExpectLog;
            c.name = restOf(raw, "expect-log");
            if (c.name.empty()) return fail("'expect-log' takes TEXT");
        } else if (cmd == "expect-active" || cmd == "expect-inactive") {
            if (auto e = needArgs(1, "OBJECT/PATH")) return *e;
            c.kind = cmd == "expect-active" ? ScriptCommand::Kind::ExpectActive
                                            : ScriptCommand::Kind::ExpectInactive;
            c.name = w[1];
        } else if (cmd == "inspect") {
            if (auto e = needArgs(1, "OBJECT/PATH")) return *e;
            c.kind = ScriptCommand::Kind::Inspect;
            c.name = w[1];
        } else if (cmd == "expect-near") {
            if (auto e = needArgs(5, "OBJECT/PATH X Y Z TOLERANCE")) return *e;
            c.kind = ScriptCommand::Kind::ExpectNear;
            c.name = w[1];
            for (size_t k = 2; k <= 4; ++k)
                if (auto e = needNumber(k, -1e6, 1e6, "coordinate")) return *e;
            // With the name set, word 5 goes to slot 3, the last one in the array.
            if (auto e = needNumber(5, 0, 1e6, "tolerance")) return *e;
        } else if (cmd == "screenshot") {
            if (auto e = needArgs(1, "FILE")) return *e;
            c.kind = ScriptCommand::Kind::Screenshot;
            c.name = w[1];
        } else if (cmd == "key") {
            if (auto e = needArgs(1, "Escape|Back|Return|Space|Tab|Backspace")) return *e;
            // The runner maps these same names to key codes and takes whatever it does not
            // recognise as Backspace, so a new key must be added in both places.
            static const char* const kKeys[] = {"Escape", "Back", "Return", "Space", "Tab", "Backspace"};
            if (std::find(std::begin(kKeys), std::end(kKeys), w[1]) == std::end(kKeys)) {
                return fail("unknown key '" + w[1] + "' (Escape, Back, Return, Space, Tab or Backspace)");
            }
            c.kind = ScriptCommand::Kind::Key;
            c.name = w[1];
        } else if (cmd == "clock-set") {
            if (auto e = needArgs(1, "YYYY-MM-DDTHH:MM:SS")) return *e;
            c.kind = ScriptCommand::Kind::ClockSet;
            std::string why;
            const auto when = engine::DateTime::parseIso(w[1], &why);
            if (!when) return fail(why);
            c.when = *when;
        } else if (cmd == "clock-advance") {
            if (auto e = needArgs(1, "SECONDS")) return *e;
            c.kind = ScriptCommand::Kind::ClockAdvance;
            // Up to a few years either way: enough for every daily and timed rule.
            if (auto e = needNumber(1, -1e9, 1e9, "seconds")) return *e;
        } else if (cmd == "expect-text") {
            if (w.size() < 3) return fail("'expect-text' takes OBJECT/PATH TEXT");
            c.kind = ScriptCommand::Kind::ExpectText;
            c.name = w[1];
            // "\n" in the script stands for a line break of the text.
            c.text = restOf(raw, w[1]);
            // The search resumes at at + 1, just past the line break that replaced the two
            // characters.
            for (size_t at = c.text.find("\\n"); at != std::string::npos; at = c.text.find("\\n", at + 1))
                c.text.replace(at, 2, "\n");
        } else if (cmd == "type") {
            c.kind = ScriptCommand::Kind::Type;
            c.text = restOf(raw, "type");
            if (c.text.empty()) return fail("'type' takes TEXT");
        } else if (cmd == "mouse-click") {
            if (auto e = needArgs(2, "X Y")) return *e;
            c.kind = ScriptCommand::Kind::MouseClick;
            // The limits are the sides of the 1920x1080 reference layout, both edges included.
            if (auto e = needNumber(1, 0, 1920, "x")) return *e;
            if (auto e = needNumber(2, 0, 1080, "y")) return *e;
        } else if (cmd == "quit") {
            if (auto e = needArgs(0, "nothing")) return *e;
            c.kind = ScriptCommand::Kind::Quit;
        } else {
            return fail("unknown command '" + cmd + "'");
        }
        script.commands.push_back(std::move(c));
    }
    return {std::move(script), {}};
}

ScriptParse loadScript(const std::string& path) {
    std::string error;
    // A failed read passes its error on as it is; only parse errors get the line number in front.
    const auto text = engine::AtomicFile::read(path, &error, 4u << 20);
    if (!text) return {std::nullopt, error};
    return parseScript(path, *text);
}

}  // namespace patrol
