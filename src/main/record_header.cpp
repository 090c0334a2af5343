/*
 * Turns a record's header into its comment line and back. findRecordHeader picks the line out of
 * the script's opening comments and hands what follows the prefix to readPairs, which fills the
 * header or says what is wrong. A script without such a line is no error: both fields of the
 * result stay empty.
 */
#include "main/record_header.hpp"

#include <charconv>
#include <sstream>

namespace patrol {

namespace {
constexpr std::string_view kPrefix = "# record:";

// key=value pairs; a value in double quotes may hold blanks. False on an unclosed quote.
bool readPairs(std::string_view s, RecordHeader& h, std::string& error) {
    // Flags are not tracked here: a record without them is accepted and leaves h.flags empty.
    bool seen[3] = {false, false, false};  // seed, build, content
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == ' ' || s[i] == '\t' || s[i] == '\r') {
            ++i;
            continue;
        }
        const size_t eq = s.find('=', i);
        if (eq == std::string_view::npos) {
            error = "'" + std::string(s.substr(i)) + "' is no key=value";
            return false;
        }
        const std::string_view key = s.substr(i, eq - i);
        std::string value;
        size_t end = eq + 1;
        if (end < s.size() && s[end] == '"') {
            const size_t close = s.find('"', end + 1);
            if (close == std::string_view::npos) {
                error = "the quote after '" + std::string(key) + "=' is not closed";
                return false;
            }
            // For `flags="--mode 1"` with i at 0, eq is 5, end 6 and close 15, so the value is the
            // 8 characters from 7 and reading goes on at 16. There is no escape: the next double
            // quote ends the value.
            value = std::string(s.substr(end + 1, close - end - 1));
            end = close + 1;
        } else {
            const size_t blank = s.find_first_of(" \t\r", end);
            const size_t stop = blank == std::string_view::npos ? s.size() : blank;
            value = std::string(s.substr(end, stop - end));
            end = stop;
        }
        if (key == "seed") {
            const char* last = value.data() + value.size();
            auto [ptr, ec] = std::from_chars(value.data(), last, h.seed);
            // from_chars stops at the first character that is no digit, so "12x" is caught by ptr;
            // a minus sign or a number too large for the type sets ec.
            if (ec != std::errc() || ptr != last || value.empty()) {
                error = "seed '" + value + "' is not a whole number";
                return false;
            }
            seen[0] = true;
        } else if (key == "flags") {
            h.flags = value;
        } else if (key == "build") {
            h.build = value;
            seen[1] = true;
        } else if (key == "content") {
            // GameRun::replayRecord compares the hash as text, so upper-case digits are refused
            // here rather than taken for other content.
            if (value.size() != 16 || value.find_first_not_of("0123456789abcdef") != std::string::npos) {
                error = "content '" + value + "' is not a hash of 16 hex digits";
                return false;
            }
            h.content = value;
            seen[2] = true;
        }  // other keys: from a later build, not needed to replay here
        i = end;
    }
    if (!seen[0] || !seen[1] || !seen[2]) {
        error = "it needs seed=, build= and content=";
        return false;
    }
    return true;
}
}  // namespace

std::string RecordHeader::line() const {
    // The flags are quoted because they hold blanks, which would otherwise end the value in
    // readPairs.
    return std::string(kPrefix) + " seed=" + std::to_string(seed) + " flags=\"" + flags +
           "\" build=" + build + " content=" + content;
}

RecordHeaderRead findRecordHeader(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos) continue;
        if (line[start] != '#') break;  // the record line opens the file, before any command
        // Ordinary comments may come before the record line; the first line with the prefix
        // decides, well-formed or not.
        if (line.compare(start, kPrefix.size(), kPrefix) != 0) continue;
        RecordHeader h;
        std::string error;
        if (!readPairs(std::string_view(line).substr(start + kPrefix.size()), h, error))
            return {std::nullopt, "its record line is malformed: " + error};
        return {h, {}};
    }
    return {};
}

}  // namespace patrol
