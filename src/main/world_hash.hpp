#pragma once
// One number for the state of a world: equal in two runs when every object has the same name and
// stands at the same place to the millimetre. Replays and the determinism checks compare it.
#include <cstdint>

namespace engine {
class World;
}

namespace patrol {

std::uint64_t worldStateHash(const engine::World& world);

}  // namespace patrol
