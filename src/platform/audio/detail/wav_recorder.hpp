#pragma once
// Collects rendered sound and writes it as one 16-bit PCM WAV file when it is finished (or
// destroyed), replacing the file atomically. Recordings are for tests and captures: past
// kMaxSeconds the rest is dropped (and said so) rather than filling the memory.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class WavRecorder {
public:
    WavRecorder(std::string path, int sampleRate, int channels);
    ~WavRecorder();
    WavRecorder(const WavRecorder&) = delete;
    WavRecorder& operator=(const WavRecorder&) = delete;

    /// Adds interleaved samples.
    void append(std::span<const std::int16_t> samples);
    /// Writes the file now; empty on success, else why not. Later calls do nothing.
    std::string finish();
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }

    static constexpr int kMaxSeconds = 30 * 60;

private:
    std::string path_;
    int rate_;
    int channels_;
    std::vector<std::int16_t> samples_;
    bool finished_ = false;
    bool truncated_ = false;
};

}  // namespace engine
