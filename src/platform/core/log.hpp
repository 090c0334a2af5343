#pragma once
// The console log. Every line goes to the console (unless muted) and to each attached sink, so
// tests and the script runner can assert on the lines the game promises to write.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    using SinkId = std::uint64_t;

    static void info(std::string_view line);
    static void warning(std::string_view line);
    static void error(std::string_view line);
    static void write(LogLevel level, std::string_view line);

    /// Attaches a sink; it sees every later line until removed.
    static SinkId addSink(Sink sink);
    static void removeSink(SinkId id);
    /// Console echo on or off (the tests keep it quiet unless asked).
    static void setConsole(bool on);
};

const char* toString(LogLevel level);

}  // namespace engine
