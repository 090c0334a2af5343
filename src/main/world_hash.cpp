/*
 * Folds object names and positions into one 64-bit number in the order forEachObject visits them,
 * so the result depends on that order too.
 */
#include "main/world_hash.hpp"

#include <cmath>

#include "platform/core/world.hpp"

namespace patrol {

std::uint64_t worldStateHash(const engine::World& world) {
    // FNV-1a over every object's name and position at millimetre resolution.
    std::uint64_t h = 1469598103934665603ull;
    // Takes the eight bytes lowest first by shifting, so the machine's byte order does not matter.
    auto mix = [&h](std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    world.forEachObject([&](engine::GameObject& o) {
        for (const char c : o.name()) mix(static_cast<unsigned char>(c));
        const engine::Vector3 p = o.transform().position();
        // Rounding to an integer gives 1.2341 and 1.2344 the same 1234, and makes -0.0 equal to
        // 0.0.
        for (const float f : {p.x, p.y, p.z}) mix(static_cast<std::uint64_t>(std::llround(f * 1000.0f)));
    });
    return h;
}

}  // namespace patrol
