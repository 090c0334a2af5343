#pragma once
// The game's one random source. Seedable so that tests and `--seed` make runs repeatable; the
// distributions are our own so the sequence is the same with every standard library.
#include <cstdint>

namespace engine {

class Random {
public:
    static void seed(std::uint64_t seed);
    /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive].
    static float range(float minInclusive, float maxInclusive);
    /// Float in [0, 1].
    static float value();
    static std::uint64_t next();
};

}  // namespace engine
