#pragma once
// Small sound files made on the spot for the audio tests, and measurements of a rendered mix.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/sound_file.hpp"

namespace audio_test {

/// Writes a mono sine of `hz` lasting `seconds` at 22.05 kHz, at about -6 dBFS.
inline std::string writeTone(const std::string& path, float hz, float seconds) {
    engine::SoundData d;
    d.sampleRate = 22050;
    d.channels = 1;
    const auto n = static_cast<size_t>(seconds * static_cast<float>(d.sampleRate));
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / d.sampleRate;
        d.samples.push_back(static_cast<std::int16_t>(16000.0 * std::sin(2.0 * std::numbers::pi * hz * t)));
    }
    return engine::writeWavFile(path, d);
}

/// Interleaved stereo samples collected from a loopback device.
struct Mix {
    std::vector<std::int16_t> samples;
    int rate = 44100;

    void add(std::span<const std::int16_t> s) { samples.insert(samples.end(), s.begin(), s.end()); }
    void clear() { samples.clear(); }
    /// RMS in dBFS of one channel (0 left, 1 right, -1 both) over the whole buffer.
    double level(int channel = -1) const {
        double sum = 0.0;
        size_t n = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            if (channel >= 0 && static_cast<int>(i % 2) != channel) continue;
            sum += static_cast<double>(samples[i]) * samples[i];
            ++n;
        }
        if (n == 0) return -120.0;
        return 10.0 * std::log10(std::max(sum / static_cast<double>(n), 1e-3) / (32768.0 * 32768.0));
    }
    /// The left channel's power at `hz` (Goertzel), relative to its whole power.
    double share(double hz) const {
        const double k = 2.0 * std::cos(2.0 * std::numbers::pi * hz / rate);
        double s1 = 0.0, s2 = 0.0, total = 0.0;
        size_t n = 0;
        for (size_t i = 0; i < samples.size(); i += 2, ++n) {
            const double x = samples[i] / 32768.0;
            total += x * x;
            const double s0 = x + k * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        if (n == 0 || total <= 0.0) return 0.0;
        return (s1 * s1 + s2 * s2 - k * s1 * s2) / (static_cast<double>(n) * total / 2.0);
    }
};

}  // namespace audio_test
