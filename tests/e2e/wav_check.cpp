// wav_check FILE CHECK ARGS...: checks on a recorded mix (16-bit PCM WAV), for the headless
// scripts. Levels are RMS in dBFS over a window of seconds [FROM, TO).
//   level FROM TO                 prints the level
//   above DB FROM TO              the level is above DB
//   below DB FROM TO              the level is below DB (silence: below -60)
//   rising DB FROM1 TO1 FROM2 TO2 [LOW HIGH]
//                                 the second window is at least DB louder than the first
//                                 (within the band LOW-HIGH Hz when given)
//   sweep LOW HIGH FROM TO        the strongest tone between LOW and HIGH Hz moves across most
//                                 of that range within the window (a siren's wail)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/sound_file.hpp"

namespace {

struct Mono {
    std::vector<float> s;
    int rate = 0;
};

Mono load(const char* path) {
    engine::SoundFileResult r = engine::readSoundFile(path);
    if (!r.data) {
        std::fprintf(stderr, "wav_check: %s\n", r.error.c_str());
        std::exit(2);
    }
    Mono m;
    m.rate = r.data->sampleRate;
    const auto ch = static_cast<size_t>(r.data->channels);
    for (size_t i = 0; i + ch <= r.data->samples.size(); i += ch) {
        float sum = 0.0f;
        for (size_t c = 0; c < ch; ++c) sum += static_cast<float>(r.data->samples[i + c]) / 32768.0f;
        m.s.push_back(sum / static_cast<float>(ch));
    }
    return m;
}

std::pair<size_t, size_t> window(const Mono& m, double from, double to) {
    const auto a = std::min(m.s.size(), static_cast<size_t>(std::max(0.0, from) * m.rate));
    const auto b = std::min(m.s.size(), static_cast<size_t>(std::max(from, to) * m.rate));
    return {a, b};
}

double level(const Mono& m, double from, double to) {
    const auto [a, b] = window(m, from, to);
    if (b <= a) return -120.0;
    double sum = 0.0;
    for (size_t i = a; i < b; ++i) sum += static_cast<double>(m.s[i]) * m.s[i];
    return 10.0 * std::log10(std::max(sum / static_cast<double>(b - a), 1e-12));
}

// Goertzel power of one frequency over samples [a, b).
double power(const Mono& m, size_t a, size_t b, double hz) {
    const double w = 2.0 * std::numbers::pi * hz / m.rate;
    const double k = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (size_t i = a; i < b; ++i) {
        const double s0 = m.s[i] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}

bool sweep(const Mono& m, double low, double high, double from, double to) {
    const auto [a, b] = window(m, from, to);
    const auto step = static_cast<size_t>(0.1 * m.rate);
    double lowest = high, highest = low;
    for (size_t at = a; at + step <= b; at += step) {
        double best = 0.0, bestHz = low;
        for (double hz = low; hz <= high; hz += 10.0) {
            const double p = power(m, at, at + step, hz);
            if (p > best) {
                best = p;
                bestHz = hz;
            }
        }
        lowest = std::min(lowest, bestHz);
        highest = std::max(highest, bestHz);
    }
    std::printf("strongest tone from %.0f to %.0f Hz\n", lowest, highest);
    return highest - lowest >= 0.6 * (high - low);
}

// The signal through a band-pass (second-order high-pass at `low`, low-pass at `high`).
Mono band(const Mono& m, double low, double high) {
    Mono out = m;
    const auto run = [&](bool lowPass, double hz) {
        const double w = 2.0 * std::numbers::pi * hz / m.rate, c = std::cos(w),
                     alpha = std::sin(w) / (2.0 * 0.7071);
        const double b0 = lowPass ? (1 - c) / 2 : (1 + c) / 2, b1 = lowPass ? 1 - c : -(1 + c),
                     a0 = 1 + alpha;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (float& v : out.s) {
            const double y = (b0 * v + b1 * x1 + b0 * x2 + 2 * c * y1 - (1 - alpha) * y2) / a0;
            x2 = x1;
            x1 = v;
            y2 = y1;
            y1 = y;
            v = static_cast<float>(y);
        }
    };
    run(false, low);
    run(true, high);
    return out;
}

double num(const char* s) {
    char* end = nullptr;
    const double v = std::strtod(s, &end);
    if (end == s || *end != '\0') {
        std::fprintf(stderr, "wav_check: '%s' is not a number\n", s);
        std::exit(2);
    }
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: wav_check FILE level|above|below|rising|sweep ARGS...\n");
        return 2;
    }
    const Mono m = load(argv[1]);
    const std::string check = argv[2];
    const auto need = [&](int n) {
        if (argc != 3 + n) {
            std::fprintf(stderr, "wav_check: %s takes %d numbers\n", check.c_str(), n);
            std::exit(2);
        }
    };
    if (check == "level") {
        need(2);
        std::printf("%.1f dBFS\n", level(m, num(argv[3]), num(argv[4])));
        return 0;
    }
    if (check == "above" || check == "below") {
        need(3);
        const double l = level(m, num(argv[4]), num(argv[5]));
        std::printf("%.1f dBFS\n", l);
        return (check == "above" ? l > num(argv[3]) : l < num(argv[3])) ? 0 : 1;
    }
    if (check == "rising") {
        if (argc != 8) need(7);
        const Mono in = argc == 10 ? band(m, num(argv[8]), num(argv[9])) : m;
        const double first = level(in, num(argv[4]), num(argv[5]));
        const double second = level(in, num(argv[6]), num(argv[7]));
        std::printf("%.1f then %.1f dBFS\n", first, second);
        return second >= first + num(argv[3]) ? 0 : 1;
    }
    if (check == "sweep") {
        need(4);
        return sweep(m, num(argv[3]), num(argv[4]), num(argv[5]), num(argv[6])) ? 0 : 1;
    }
    std::fprintf(stderr, "wav_check: unknown check '%s'\n", check.c_str());
    return 2;
}
