/*
 * Registers as a log sink for as long as it lives and keeps a copy of each line it receives, in
 * order, for substring searches or a full listing.
 */
#pragma once
// Every line logged during the run, for the script's expectations.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.hpp"

namespace patrol {

class LogHistory {
public:
    // The sink captures `this`, so the object must keep its address while registered; hence no
    // copies.
    LogHistory() {
        id_ = engine::Log::addSink(
            [this](engine::LogLevel, std::string_view line) { lines_.emplace_back(line); });
    }
    ~LogHistory() { engine::Log::removeSink(id_); }
    LogHistory(const LogHistory&) = delete;
    LogHistory& operator=(const LogHistory&) = delete;

    bool contains(std::string_view text) const {
        for (const auto& l : lines_)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    const std::vector<std::string>& lines() const { return lines_; }

private:
    engine::Log::SinkId id_;
    std::vector<std::string> lines_;
};

}  // namespace patrol
