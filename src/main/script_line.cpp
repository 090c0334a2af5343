/*
 * Looks up and checks the arguments of a line already split into words. The checks exactly(),
 * atLeast() and number() report through the one error slot, while word() and rest() neither read
 * nor set it.
 */
#include "main/script_line.hpp"

#include <charconv>
#include <cmath>

namespace patrol {

const std::string& ScriptLine::word(size_t i) const {
    static const std::string kNone;
    return i < words_.size() ? words_[i].text : kNone;
}

std::string ScriptLine::rest(size_t i) const {
    if (i >= words_.size()) return {};
    const size_t start = raw_.find_first_not_of(" \t", words_[i].end);
    if (start == std::string::npos) return {};
    // A carriage return is trimmed only at this end. When nothing else follows the word, start
    // lands on it and end falls before it, hence the end < start test.
    const size_t end = raw_.find_last_not_of(" \t\r");
    if (end == std::string::npos || end < start) return {};
    return raw_.substr(start, end - start + 1);
}

void ScriptLine::exactly(size_t n) {
    if (count() != n) takes();
}

void ScriptLine::atLeast(size_t n) {
    if (count() < n) takes();
}

void ScriptLine::number(size_t i, double lo, double hi, const char* what, double& out) {
    // A missing word is no error here and leaves out as it was, so an optional argument keeps its
    // default.
    if (!ok() || i >= words_.size()) return;
    const std::string& text = words_[i].text;
    const char* end = text.data() + text.size();
    double v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // The whole word must be consumed, so "5s" is refused; from_chars also parses inf and nan,
    // which isfinite turns away.
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) {
        fail("'" + text + "' is not a number (" + what + ")");
    } else if (v < lo || v > hi) {
        fail(std::string(what) + " " + text + " is out of range");
    } else {
        out = v;
    }
}

void ScriptLine::fail(std::string why) {
    if (ok()) error_ = std::move(why);
}

}  // namespace patrol
