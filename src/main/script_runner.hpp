#pragma once
#include <string>

#include "main/script.hpp"

namespace engine {
class World;
}  // namespace engine

namespace patrol {

class FrameDriver;
class LogHistory;

/// Plays a parsed script against the running world, its waits as frames of `frames`.
class ScriptRunner {
public:
    ScriptRunner(engine::World& world, FrameDriver& frames, const LogHistory& log)
        : world_(world), frames_(frames), log_(log) {}
    /// 0 when every command ran and every expectation held; 3 at the first that did not.
    int run(const Script& script);
    /// "FILE:LINE: what went wrong" after a run that returned 3.
    const std::string& failure() const { return failure_; }

private:
    engine::World& world_;
    FrameDriver& frames_;
    const LogHistory& log_;
    std::string failure_;
};

}  // namespace patrol
