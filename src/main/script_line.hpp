#pragma once
// One line of a script split into words, as a command's form reads its arguments from it. The
// first thing found wrong is kept and every later read does nothing, so a form reads its
// arguments in order without checking each step; the parser then reports that first error.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace patrol {

class ScriptLine {
public:
    struct Word {
        std::string text;
        size_t end = 0;  // where the word ends in the raw line (after a closing quote)
    };

    ScriptLine(std::string raw, std::vector<Word> words, std::string_view arguments)
        : raw_(std::move(raw)), words_(std::move(words)), arguments_(arguments) {}

    /// Words after the command's own.
    size_t count() const { return words_.empty() ? 0 : words_.size() - 1; }
    /// Word `i` (the command's own is 0); empty past the end.
    const std::string& word(size_t i) const;
    /// The raw line after word `i`, trimmed; comments and quotes kept as written.
    std::string rest(size_t i) const;

    /// Exactly `n` arguments, else "'WORD' takes ARGUMENTS".
    void exactly(size_t n);
    /// At least `n` arguments, else the same error.
    void atLeast(size_t n);
    /// Word `i` as a finite number from `lo` to `hi` into `out`; `what` names it in the error.
    void number(size_t i, double lo, double hi, const char* what, double& out);
    /// The command's arguments are wrong for the reason `why` (unless an error came first).
    void fail(std::string why);
    /// "'WORD' takes ARGUMENTS": the error of a line with the wrong arguments.
    void takes() {
        fail("'" + word(0) + "' takes " + std::string(arguments_.empty() ? "nothing" : arguments_));
    }

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    std::string raw_;
    std::vector<Word> words_;
    std::string_view arguments_;
    std::string error_;
};

}  // namespace patrol
