#pragma once
#include <string>

#include "main/script.hpp"

namespace engine {
class GameObject;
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
    const std::string& failure() const { return failure_; }
    /// The JSON line `inspect PATH` logs for `o`: its active state and its world position,
    /// rotation (degrees) and scale, and its velocity when it has a rigid body.
    static std::string inspectLine(const std::string& path, const engine::GameObject& o);

private:
    bool step(const ScriptCommand& c, const Script& script);

    engine::World& world_;
    FrameDriver& frames_;
    const LogHistory& log_;
    std::string failure_;
    bool quit_ = false;
};

}  // namespace patrol
