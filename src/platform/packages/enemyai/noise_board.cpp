/*
 * Keeps a list of recent noises per world: report() adds to it and heardAt() searches it.
 */
#include "platform/packages/enemyai/noise_board.hpp"

#include <algorithm>

#include "platform/core/world.hpp"

namespace engine::enemyai {

NoiseBoard& NoiseBoard::of(World& world) {
    return world.service<NoiseBoard>();
}

void NoiseBoard::report(World& world, const Vector3& position, float reach) {
    NoiseBoard& board = of(world);
    // Old noises are dropped only here, so between reports the list may hold older ones; heardAt()
    // relies on `since` to pass over them.
    board.forgetBefore(world.clock().time - kMemory);
    board.noises_.push_back({position, reach, world.clock().time});
}

// The result points into the list, so it must not be kept past the next report(). Of two equally
// near noises the earlier one wins.
const Noise* NoiseBoard::heardAt(const Vector3& listener, double since) const {
    const Noise* best = nullptr;
    float bestDistance = 0.0f;
    for (const Noise& n : noises_) {
        if (n.time < since) continue;
        const float d = Vector3::distance(listener, n.position);
        if (d > n.reach || (best != nullptr && d >= bestDistance)) continue;
        best = &n;
        bestDistance = d;
    }
    return best;
}

void NoiseBoard::forgetBefore(double time) {
    noises_.erase(
        std::remove_if(noises_.begin(), noises_.end(), [time](const Noise& n) { return n.time < time; }),
        noises_.end());
}

}  // namespace engine::enemyai
