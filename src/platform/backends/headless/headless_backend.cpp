/*
 * Advances the world by the same time step on each frame, which the constructor also sets as the
 * world's frame time.
 */
#include "platform/backends/headless/headless_backend.hpp"

#include "platform/core/world.hpp"

namespace engine {

HeadlessBackend::HeadlessBackend(World& world, float frameTime) : world_(&world), frameTime_(frameTime) {
    world_->setFrameTime(frameTime_);
}

void HeadlessBackend::frame() {
    world_->tick(frameTime_);
}

long HeadlessBackend::run(long maxFrames, const std::function<bool()>& stop) {
    long n = 0;
    // stop is asked before each frame, so it can end the run with none done; an empty one is
    // skipped.
    while (n < maxFrames && !(stop && stop())) {
        frame();
        ++n;
    }
    return n;
}

}  // namespace engine
