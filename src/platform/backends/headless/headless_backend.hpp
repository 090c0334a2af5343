#pragma once
// Runs the world with no window: a fixed frame time and no wall clock, so the same seed and the
// same input always give the same run.
#include <functional>

namespace engine {

class World;

class HeadlessBackend {
public:
    explicit HeadlessBackend(World& world, float frameTime = 1.0f / 60.0f);
    /// Runs frames until `stop` says so or `maxFrames` have run; returns the frames run.
    long run(long maxFrames, const std::function<bool()>& stop = {});
    void frame();

private:
    World* world_;
    float frameTime_;
};

}  // namespace engine
