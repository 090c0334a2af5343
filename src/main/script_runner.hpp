#pragma once
#include <string>

#include "main/script.hpp"

namespace engine {
class World;
class HeadlessBackend;
}  // namespace engine

namespace patrol {

class LogHistory;

/// Plays a parsed script against the running world.
class ScriptRunner {
public:
    ScriptRunner(engine::World& world, engine::HeadlessBackend& backend, const LogHistory& log)
        : world_(world), backend_(backend), log_(log) {}
    /// 0 when every command ran and every expectation held; 3 at the first that did not.
    int run(const Script& script);
    const std::string& failure() const { return failure_; }

private:
    bool step(const ScriptCommand& c, const Script& script);

    engine::World& world_;
    engine::HeadlessBackend& backend_;
    const LogHistory& log_;
    std::string failure_;
    bool quit_ = false;
};

}  // namespace patrol
