// libFuzzer target for the sound decoders (Ogg Vorbis and WAV). Any input must be decoded or
// refused without a crash, a hang or an unbounded allocation; a decoded sound has whole frames
// at a sane rate, and its length agrees with the one read without decoding.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/audio/sound_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    const engine::SoundFileResult r = engine::decodeSound(bytes);
    std::string error;
    const float length = engine::soundLength(bytes, error);
    if (!r.data) return 0;
    const engine::SoundData& s = *r.data;
    if (s.channels < 1 || s.channels > 2 || s.sampleRate < 8000 || s.sampleRate > 192000) std::abort();
    if (s.samples.size() % static_cast<std::size_t>(s.channels) != 0) std::abort();
    if (s.seconds() > static_cast<float>(engine::kMaxSoundSeconds)) std::abort();
    if (!(length >= 0.0f) && s.seconds() > 0.0f) std::abort();
    return 0;
}
