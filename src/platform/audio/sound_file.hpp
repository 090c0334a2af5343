#pragma once
// Reading the sound files of content/audio: Ogg Vorbis (decoded with stb_vorbis) and 16- or 8-bit
// PCM WAV. A file that is missing, too large or not what it claims to be gives an error naming
// the file and what is wrong, never a crash.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Decoded samples: 16-bit, interleaved when there is more than one channel.
struct SoundData {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
    /// Length in seconds.
    float seconds() const;
};

/// The samples, or the reason there are none.
struct SoundFileResult {
    std::optional<SoundData> data;
    std::string error;
};

/// Decodes a whole .ogg or .wav file (chosen by its content, not its name).
SoundFileResult readSoundFile(const std::string& path);
/// The length of a sound file in seconds without decoding it all; negative with `error` set
/// when the file cannot be read.
float soundFileLength(const std::string& path, std::string& error);
/// The same for a file already in memory (the errors without a path).
SoundFileResult decodeSound(const std::vector<unsigned char>& bytes);
float soundLength(const std::vector<unsigned char>& bytes, std::string& error);
/// Writes 16-bit PCM samples as a WAV file (for tools and tests); empty on success.
std::string writeWavFile(const std::string& path, const SoundData& data);

/// The largest sound file read (a clip longer than a few minutes is a mistake).
inline constexpr std::size_t kMaxSoundFileBytes = 64u << 20;
/// The longest sound decoded: a small file of near-silence could otherwise decode to gigabytes.
inline constexpr unsigned kMaxSoundSeconds = 600;

}  // namespace engine
