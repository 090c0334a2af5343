/*
 * Builds and shapes sound in plain float buffers. Oscillators and noise create a buffer, filters
 * and envelopes change it in place, and mixInto layers one over another. Times in seconds become
 * sample counts through samples(), so lengths and offsets round the same way. Mixing doesn't clip,
 * so sums may pass 1 until normalise rescales them from the measured peak.
 */
#include "synth.hpp"

#include <algorithm>
#include <cmath>

namespace audiogen {

std::size_t samples(float seconds) {
    return static_cast<std::size_t>(std::lround(std::max(0.0f, seconds) * static_cast<float>(kRate)));
}

Buffer silence(float seconds) {
    return Buffer(samples(seconds), 0.0f);
}

float Noise::next() {
    // The low bits of this kind of generator repeat quickly, so the top 24 are used: 0 to 2^24 - 1
    // becomes -1 up to just under 1.
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

namespace {
struct Coefficients {
    float w, cw, sw, alpha;
};
Coefficients prepare(float hz, float q) {
    Coefficients c{};
    // The clamp keeps the frequency above 0 and below half the sample rate: at 22050 Hz the
    // highest is 9922.5 Hz.
    c.w = 2.0f * kPi * std::clamp(hz, 10.0f, 0.45f * static_cast<float>(kRate)) / static_cast<float>(kRate);
    c.cw = std::cos(c.w);
    c.sw = std::sin(c.w);
    c.alpha = c.sw / (2.0f * q);
    return c;
}
}  // namespace

Biquad Biquad::lowPass(float hz, float q) {
    const Coefficients c = prepare(hz, q);
    const float a0 = 1.0f + c.alpha;
    Biquad f;
    f.b0_ = (1.0f - c.cw) / 2.0f / a0;
    f.b1_ = (1.0f - c.cw) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0f * c.cw / a0;
    f.a2_ = (1.0f - c.alpha) / a0;
    return f;
}

Biquad Biquad::highPass(float hz, float q) {
    const Coefficients c = prepare(hz, q);
    const float a0 = 1.0f + c.alpha;
    Biquad f;
    f.b0_ = (1.0f + c.cw) / 2.0f / a0;
    f.b1_ = -(1.0f + c.cw) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0f * c.cw / a0;
    f.a2_ = (1.0f - c.alpha) / a0;
    return f;
}

Biquad Biquad::bandPass(float hz, float q) {
    const Coefficients c = prepare(hz, q);
    const float a0 = 1.0f + c.alpha;
    Biquad f;
    f.b0_ = c.alpha / a0;
    f.b1_ = 0.0f;
    f.b2_ = -c.alpha / a0;
    f.a1_ = -2.0f * c.cw / a0;
    f.a2_ = (1.0f - c.alpha) / a0;
    return f;
}

float Biquad::run(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // Older values shift first, or x2_ and y2_ would take the new sample. The history lasts
    // between calls, so a filter reused on another buffer starts with the previous one's tail.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

void Biquad::apply(Buffer& b) {
    for (float& s : b) s = run(s);
}

void mixInto(Buffer& dst, const Buffer& src, float at, float gain, bool wrap) {
    if (dst.empty()) return;
    const std::size_t start = samples(at);
    for (std::size_t i = 0; i < src.size(); ++i) {
        std::size_t j = start + i;
        if (j >= dst.size()) {
            if (!wrap) break;
            // With 100 samples in dst, index 102 lands on 2; the modulo also covers a src that
            // goes round several times.
            j %= dst.size();
        }
        dst[j] += src[i] * gain;
    }
}

void decay(Buffer& b, float tau) {
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] *= std::exp(-static_cast<float>(i) / static_cast<float>(kRate) / tau);
}

void fade(Buffer& b, float in, float out) {
    const std::size_t ni = samples(in);
    const std::size_t no = samples(out);
    for (std::size_t i = 0; i < ni && i < b.size(); ++i)
        b[i] *= static_cast<float>(i) / static_cast<float>(ni);
    for (std::size_t i = 0; i < no && i < b.size(); ++i)
        b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(no);
}

float peak(const Buffer& b) {
    float p = 0.0f;
    for (float s : b) p = std::max(p, std::fabs(s));
    return p;
}

void normalise(Buffer& b, float dbfs) {
    const float p = peak(b);
    // A silent buffer stays as it is; dividing by its zero peak would turn it into NaN.
    if (p <= 0.0f) return;
    const float target = std::pow(10.0f, dbfs / 20.0f);
    for (float& s : b) s *= target / p;
}

void saturate(Buffer& b, float drive) {
    const float k = std::tanh(drive);
    for (float& s : b) s = std::tanh(drive * s) / k;
}

Buffer tone(float seconds, const std::function<float(float)>& hz, const std::function<float(float)>& shape) {
    Buffer b(samples(seconds));
    double phase = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kRate);
        b[i] = shape(static_cast<float>(phase));
        // Summing the frequency keeps the wave continuous while hz changes; 441 Hz adds 0.02 per
        // sample, a cycle of 50.
        phase += static_cast<double>(hz(t)) / kRate;
        phase -= std::floor(phase);
    }
    return b;
}

Buffer noise(float seconds, std::uint32_t seed) {
    Noise n(seed);
    Buffer b(samples(seconds));
    for (float& s : b) s = n.next();
    return b;
}

void foldLoop(Buffer& b, float overlap) {
    // Capped at half so that the tail is read before anything overwrites it. With 10 samples and
    // an overlap of 4, sample 0 becomes old sample 6, which naturally follows sample 5, now the
    // last.
    const std::size_t n = std::min(samples(overlap), b.size() / 2);
    if (n == 0) return;
    const std::size_t keep = b.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(n);  // 0 at the seam's start
        b[i] = b[i] * w + b[keep + i] * (1.0f - w);
    }
    b.resize(keep);
}

float sine(float phase) {
    return std::sin(2.0f * kPi * phase);
}
float saw(float phase) {
    return 2.0f * phase - 1.0f;
}
float square(float phase) {
    return phase < 0.5f ? 1.0f : -1.0f;
}
float triangle(float phase) {
    return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
}

float noteHz(int midi) {
    // Note 69 is 440 Hz and 12 notes halve or double it, so 57 gives 220.
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

}  // namespace audiogen
