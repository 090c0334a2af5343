/*
 * Collects 16-bit samples in memory and writes them out as one PCM WAV file. append() adds
 * interleaved samples up to a length limit, and finish() builds header and data in a single buffer
 * for AtomicFile. The destructor calls finish() too, so an explicit call serves to write earlier
 * or to receive the error instead of having it logged.
 */
#include "platform/audio/detail/wav_recorder.hpp"

#include "platform/core/log.hpp"
#include "platform/storage/atomic_file.hpp"

namespace engine {

WavRecorder::WavRecorder(std::string path, int sampleRate, int channels)
    : path_(std::move(path)), rate_(sampleRate), channels_(channels < 1 ? 1 : channels) {}

WavRecorder::~WavRecorder() {
    if (std::string error = finish(); !error.empty()) Log::error(error);
}

void WavRecorder::append(std::span<const std::int16_t> samples) {
    // Counted in single values, not frames: at 48000 Hz in stereo each second takes 96000 of them.
    const std::size_t limit = static_cast<std::size_t>(kMaxSeconds) * static_cast<std::size_t>(rate_) *
                              static_cast<std::size_t>(channels_);
    const std::size_t room = samples_.size() < limit ? limit - samples_.size() : 0;
    if (samples.size() > room && !truncated_) {
        truncated_ = true;
        Log::warning("The sound recording " + path_ + " is full; the rest is not recorded");
    }
    samples_.insert(samples_.end(), samples.begin(),
                    samples.begin() + static_cast<std::ptrdiff_t>(std::min(room, samples.size())));
}

std::string WavRecorder::finish() {
    // A second call, such as the destructor's, returns empty and writes nothing, even when the
    // first one failed.
    if (finished_) return {};
    finished_ = true;
    std::string bytes;
    const auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
    };
    const auto put16 = [&](std::uint32_t v) {
        bytes.push_back(static_cast<char>(v & 0xFFu));
        bytes.push_back(static_cast<char>((v >> 8) & 0xFFu));
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples_.size() * 2);
    const auto channels = static_cast<std::uint32_t>(channels_);
    const auto rate = static_cast<std::uint32_t>(rate_);
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    // The RIFF size leaves out its own 8 bytes: 44 of header less 8 is 36, plus the samples.
    put32(36 + dataBytes);
    bytes += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(channels);
    put32(rate);
    // Bytes per second, then per frame: 48000 Hz stereo gives 192000 and 4.
    put32(rate * channels * 2);
    put16(channels * 2);
    put16(16);
    bytes += "data";
    put32(dataBytes);
    for (std::int16_t s : samples_) put16(static_cast<std::uint16_t>(s));
    const FileResult written = AtomicFile::write(path_, bytes);
    if (!written) return "The sound recording could not be written: " + written.error;
    Log::info("Sound recording of " +
              std::to_string(frames() / static_cast<std::size_t>(rate_ > 0 ? rate_ : 1)) + " s written to " +
              path_);
    return {};
}

}  // namespace engine
