/*
 * Draws integers and floats from one shared generator, so each kind of request moves the same
 * sequence on. Repeating a seed repeats the results only if the calls also come in the same order.
 */
#include "platform/core/random.hpp"

namespace engine {

namespace {
// splitmix64 to spread the seed, xoshiro256** for the sequence.
struct Generator {
    std::uint64_t s[4]{};
    explicit Generator(std::uint64_t seed) { reseed(seed); }
    void reseed(std::uint64_t seed) {
        for (auto& word : s) {
            // Moving the seed on before each word gives four different words, so the state is
            // never all zero, which next() could not leave.
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t next() {
        const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
};
Generator& generator() {
    // Until seed is called, each run starts from this same state.
    static Generator g(0x5EEDull);
    return g;
}
}  // namespace

void Random::seed(std::uint64_t seed) {
    generator().reseed(seed);
}
std::uint64_t Random::next() {
    return generator().next();
}

int Random::range(int minInclusive, int maxExclusive) {
    // An empty range must leave here, before % span would divide by zero; it uses up no draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // For range(3, 7) the span is 4, so a draw of 10 gives 3 + 2 = 5.
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(next() % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so both ends are reachable.
    return static_cast<float>(next() >> 40) / 16777215.0f;
}

float Random::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
