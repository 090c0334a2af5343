#pragma once
// The small synthesiser behind our clips: mono float buffers at one sample rate, oscillators,
// noise, envelopes and filters. Everything is deterministic (a seeded noise generator), so the
// same source always writes the same clips.
#include <cstdint>
#include <functional>
#include <vector>

namespace audiogen {

inline constexpr int kRate = 22050;
inline constexpr float kPi = 3.14159265358979f;

using Buffer = std::vector<float>;

/// Seconds to samples.
std::size_t samples(float seconds);
/// A silent buffer of `seconds`.
Buffer silence(float seconds);

/// A repeatable noise source in [-1, 1].
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float next();

private:
    std::uint32_t state_;
};

/// A biquad filter (the usual cookbook forms).
class Biquad {
public:
    static Biquad lowPass(float hz, float q = 0.707f);
    static Biquad highPass(float hz, float q = 0.707f);
    static Biquad bandPass(float hz, float q);
    float run(float x);
    void apply(Buffer& b);

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// Adds `src` into `dst` at `at` seconds, scaled by `gain`; with `wrap` the tail that runs past
/// the end comes round to the start (for seamless loops).
void mixInto(Buffer& dst, const Buffer& src, float at, float gain = 1.0f, bool wrap = false);
/// exp(-t / tau) times the buffer, from its start.
void decay(Buffer& b, float tau);
/// A linear fade in over `in` seconds and out over `out` seconds.
void fade(Buffer& b, float in, float out);
/// Scales so the highest peak is at `dbfs` (for example -1.5).
void normalise(Buffer& b, float dbfs);
/// The highest absolute sample.
float peak(const Buffer& b);
/// A soft clipper: tanh(drive x) / tanh(drive).
void saturate(Buffer& b, float drive);
/// A tone whose frequency follows hz(t); `shape` maps the phase in [0, 1) to a sample.
Buffer tone(float seconds, const std::function<float(float)>& hz, const std::function<float(float)>& shape);
/// Noise of `seconds`, seeded.
Buffer noise(float seconds, std::uint32_t seed);
/// Makes a loop seamless by folding the last `overlap` seconds over the start with a crossfade
/// and cutting them off.
void foldLoop(Buffer& b, float overlap);

// Waveforms over a phase in [0, 1).
float sine(float phase);
float saw(float phase);
float square(float phase);
float triangle(float phase);

/// The frequency of a MIDI note number.
float noteHz(int midi);

}  // namespace audiogen
