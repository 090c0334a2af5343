/*
 * Turns each log call into one write, which prints to the console first and then hands the same
 * line to the attached sinks. The sinks, the next id and the console switch share one static
 * state.
 */
#include "platform/core/log.hpp"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {

namespace {
struct LogState {
    std::vector<std::pair<Log::SinkId, Log::Sink>> sinks;
    // Ids count up from 1, so removing a sink does not free its id for a later one.
    Log::SinkId next = 1;
    bool console = true;
};
// Built on first use, so a log call made during static initialisation still finds it ready.
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

const char* toString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::info(std::string_view line) {
    write(LogLevel::Info, line);
}
void Log::warning(std::string_view line) {
    write(LogLevel::Warning, line);
}
void Log::error(std::string_view line) {
    write(LogLevel::Error, line);
}

void Log::write(LogLevel level, std::string_view line) {
    LogState& s = state();
    if (s.console) {
        std::FILE* out = level == LogLevel::Info ? stdout : stderr;
        if (level == LogLevel::Info) {
            // A string_view need not end in a null character, so its length is passed as the
            // precision.
            std::fprintf(out, "%.*s\n", static_cast<int>(line.size()), line.data());
        } else {
            std::fprintf(out, "[%s] %.*s\n", toString(level), static_cast<int>(line.size()), line.data());
        }
    }
    // Copy so a sink may detach itself (or attach another) while being called.
    const auto sinks = s.sinks;
    // Sinks run in the order they were attached, even when the console is muted. One removed
    // during this pass is still called for this line.
    for (const auto& [id, sink] : sinks) sink(level, line);
}

Log::SinkId Log::addSink(Sink sink) {
    LogState& s = state();
    const SinkId id = s.next++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(SinkId id) {
    auto& sinks = state().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::setConsole(bool on) {
    state().console = on;
}

}  // namespace engine
