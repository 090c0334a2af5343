#pragma once
// Captures log lines for assertions; detaches itself when it goes out of scope.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.hpp"

namespace testing_support {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    /// True when some line contains `text`.
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    /// Index of the first line at or after `from` containing `text`, or -1.
    int indexOf(std::string_view text, int from = 0) const;
    /// True when the texts appear in this order (not necessarily adjacent).
    bool inOrder(const std::vector<std::string>& texts) const;
    std::vector<std::string> errors() const;
    void clear() { lines_.clear(); }

private:
    engine::Log::SinkId id_;
    std::vector<Line> lines_;
};

}  // namespace testing_support
