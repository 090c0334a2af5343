#include "platform/audio/sound_file.hpp"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/audio/detail/wav_recorder.hpp"
#include "platform/storage/regular_file.hpp"

namespace engine {

namespace {

struct Bytes {
    std::vector<unsigned char> data;
    std::string error;
};

Bytes readAll(const std::string& path) {
    Bytes out;
    std::string why;
    std::optional<std::string> bytes = readRegularFile(path, kMaxSoundFileBytes, why);
    if (!bytes) {
        if (why.rfind("is larger", 0) == 0) why = "too large for a sound clip";
        if (why == "no such file") why = "cannot be opened";
        out.error = path + ": " + why;
        return out;
    }
    out.data.assign(bytes->begin(), bytes->end());
    return out;
}

bool startsWith(const std::vector<unsigned char>& d, const char* magic) {
    const std::size_t n = std::strlen(magic);
    return d.size() >= n && std::memcmp(d.data(), magic, n) == 0;
}

// Each byte is widened to 32 bits before its shift; as a plain int, a top byte of 0x80 or more
// shifted by 24 would not fit. Building the value from bytes also makes it independent of the
// machine's byte order and of alignment.
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// `pcm` points into the file's bytes and owns nothing, so the vector given to parseWav() must
// outlive this.
struct WavLayout {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    const unsigned char* pcm = nullptr;
    std::size_t pcmBytes = 0;
};

// Walks the RIFF chunks; every size is checked against what is left of the file.
std::string parseWav(const std::vector<unsigned char>& d, WavLayout& w) {
    if (d.size() < 12 || !startsWith(d, "RIFF") || std::memcmp(d.data() + 8, "WAVE", 4) != 0)
        return "not a RIFF WAVE file";
    std::size_t at = 12;
    bool haveFormat = false;
    while (at + 8 <= d.size()) {
        const unsigned char* chunk = d.data() + at;
        const std::size_t size = le32(chunk + 4);
        const std::size_t body = at + 8;
        if (size > d.size() - body) return "a chunk runs past the end of the file";
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return "the format chunk is too short";
            const unsigned char* f = d.data() + body;
            if (le16(f) != 1) return "only PCM WAV files are read (format " + std::to_string(le16(f)) + ")";
            w.channels = le16(f + 2);
            // Read unsigned: a rate past 2^31 must not turn negative on its way to the message.
            const std::uint32_t rate = le32(f + 4);
            if (rate < 8000 || rate > 192000) return "sample rate " + std::to_string(rate) + " Hz";
            w.rate = static_cast<int>(rate);
            w.bits = le16(f + 14);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            w.pcm = d.data() + body;
            w.pcmBytes = size;
        }
        at = body + size + (size & 1u);
    }
    if (!haveFormat) return "no format chunk";
    if (w.pcm == nullptr) return "no data chunk";
    if (w.channels < 1 || w.channels > 2) return std::to_string(w.channels) + " channels (1 or 2 are read)";
    if (w.bits != 16 && w.bits != 8) return std::to_string(w.bits) + "-bit samples (16 or 8 are read)";
    if (w.pcmBytes / static_cast<std::size_t>(w.channels * w.bits / 8) / static_cast<std::size_t>(w.rate) >=
        kMaxSoundSeconds)
        return "longer than " + std::to_string(kMaxSoundSeconds / 60) + " minutes";
    return {};
}

std::string decodeWav(const std::vector<unsigned char>& d, SoundData& out) {
    WavLayout w;
    if (std::string e = parseWav(d, w); !e.empty()) return e;
    out.channels = w.channels;
    out.sampleRate = w.rate;
    // parseWav() allows only 1 or 2 channels of 8 or 16 bits, so this is 1, 2 or 4 and never zero.
    // The division below drops an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames,
    // 4 samples.
    const std::size_t frameBytes = static_cast<std::size_t>(w.channels * w.bits / 8);
    const std::size_t count = (w.pcmBytes / frameBytes) * static_cast<std::size_t>(w.channels);
    out.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
        // 255 becomes 32512.
        out.samples[i] = w.bits == 16 ? static_cast<std::int16_t>(le16(w.pcm + 2 * i))
                                      : static_cast<std::int16_t>((static_cast<int>(w.pcm[i]) - 128) * 256);
    }
    return {};
}

std::uint64_t le64(const unsigned char* p) {
    return static_cast<std::uint64_t>(le32(p)) | (static_cast<std::uint64_t>(le32(p + 4)) << 32);
}

// The length of an Ogg Vorbis stream from its pages alone: the sample rate from the first
// packet, the sample count from the last page's granule position, as the decoder reads them. Setting up the
// decoder to ask it the same costs a thousand times more, and clips are asked their length as a level loads.
// Anything out of the ordinary (chained streams, a page cut short) answers no, and the decoder
// is asked after all.
std::optional<float> oggPagesLength(const std::vector<unsigned char>& d) {
    constexpr std::size_t kPageHeader = 27;
    std::size_t at = 0;
    std::uint32_t serial = 0;
    std::uint32_t rate = 0;
    // All bits set is Ogg's mark for a page on which no packet ends, so it also serves as "no
    // position yet".
    std::uint64_t granule = ~std::uint64_t{0};
    bool first = true;
    while (at < d.size()) {
        if (d.size() - at < kPageHeader || std::memcmp(d.data() + at, "OggS", 4) != 0 || d[at + 4] != 0)
            return std::nullopt;
        const unsigned char* page = d.data() + at;
        const std::size_t segments = page[26];
        if (d.size() - at - kPageHeader < segments) return std::nullopt;
        std::size_t body = 0;
        // The bytes after the fixed header are the segment sizes; their sum is the length of the
        // page's body.
        for (std::size_t i = 0; i < segments; ++i) body += page[kPageHeader + i];
        const std::size_t bodyAt = at + kPageHeader + segments;
        if (d.size() - bodyAt < body) return std::nullopt;
        if (first) {
            // The identification header: 0x01 "vorbis", version, channels, rate.
            const unsigned char* id = d.data() + bodyAt;
            // Sixteen bytes reach just past the rate: 7 of type and "vorbis", 4 of version, 1 of
            // channels, 4 of rate.
            if (body < 16 || id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) return std::nullopt;
            rate = le32(id + 12);
            serial = le32(page + 14);
            first = false;
        } else if (le32(page + 14) != serial) {
            return std::nullopt;
        }
        granule = le64(page + 6);
        at = bodyAt + body;
    }
    if (rate == 0 || granule == ~std::uint64_t{0} || granule > 0xfffffffeu) return std::nullopt;
    // The granule position counts samples per channel, so 88200 at 44100 Hz is 2 seconds whether
    // mono or stereo.
    return static_cast<float>(static_cast<std::uint32_t>(granule)) / static_cast<float>(rate);
}

// The first two packets of an Ogg stream (the identification and the comment header), put
// together from the pages' segments; false when the file ends before both are whole.
bool firstPackets(const std::vector<unsigned char>& d, std::vector<unsigned char> packets[2]) {
    constexpr std::size_t kPageHeader = 27;
    std::size_t at = 0;
    int packet = 0;
    while (packet < 2 && at + kPageHeader <= d.size() && std::memcmp(d.data() + at, "OggS", 4) == 0) {
        const std::size_t segments = d[at + 26];
        if (d.size() - at - kPageHeader < segments) return false;
        std::size_t body = at + kPageHeader + segments;
        for (std::size_t i = 0; i < segments && packet < 2; ++i) {
            const std::size_t n = d[at + kPageHeader + i];
            if (d.size() - body < n) return false;
            packets[packet].insert(packets[packet].end(), d.begin() + static_cast<std::ptrdiff_t>(body),
                                   d.begin() + static_cast<std::ptrdiff_t>(body + n));
            body += n;
            if (n < 255) ++packet;  // a segment shorter than 255 bytes ends its packet
        }
        std::size_t total = 0;
        for (std::size_t i = 0; i < segments; ++i) total += d[at + kPageHeader + i];
        at += kPageHeader + segments + total;
    }
    return packet == 2;
}

// The decoder trusts the comment header's lengths (a vendor or comment length past the packet
// writes outside its buffers), so they are checked against the packet first.
bool commentHeaderFits(const std::vector<unsigned char>& d) {
    std::vector<unsigned char> packets[2];
    if (!firstPackets(d, packets)) return false;
    const std::vector<unsigned char>& c = packets[1];
    if (c.size() < 7 + 4 || c[0] != 3 || std::memcmp(c.data() + 1, "vorbis", 6) != 0) return false;
    std::size_t at = 7;
    auto length = [&](std::size_t& out) {
        if (c.size() - at < 4) return false;
        out = le32(c.data() + at);
        at += 4;
        return out <= c.size() - at;
    };
    std::size_t vendor = 0, count = 0;
    if (!length(vendor)) return false;
    at += vendor;
    if (c.size() - at < 4) return false;
    count = le32(c.data() + at);
    at += 4;
    if (count > (c.size() - at) / 4) return false;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t n = 0;
        if (!length(n)) return false;
        at += n;
    }
    return true;
}

// The decoder works inside an arena of ours, never the heap: its own error paths leave blocks
// behind on damaged streams, and an arena bounds what any stream can take. Null when the
// stream cannot be opened.
stb_vorbis* openVorbis(const std::vector<unsigned char>& d, std::vector<char>& arena) {
    if (!commentHeaderFits(d)) return nullptr;
    int error = 0;
    for (const int size : {1 << 19, 1 << 22}) {
        arena.assign(static_cast<std::size_t>(size), 0);
        const stb_vorbis_alloc alloc{arena.data(), size};
        stb_vorbis* v = stb_vorbis_open_memory(d.data(), static_cast<int>(d.size()), &error, &alloc);
        if (v != nullptr || error != VORBIS_outofmem) return v;
    }
    return nullptr;
}

std::string decodeOgg(const std::vector<unsigned char>& d, SoundData& out) {
    // A small file can hold hours of near-silence: the length is read off the pages before
    // anything is decoded (a stream the pages do not tell stops at the cap as it decodes).
    if (const std::optional<float> seconds = oggPagesLength(d); seconds && *seconds >= kMaxSoundSeconds)
        return "longer than " + std::to_string(kMaxSoundSeconds / 60) + " minutes";
    std::vector<char> arena;
    stb_vorbis* v = openVorbis(d, arena);
    if (v == nullptr) return "not a readable Ogg Vorbis stream";
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    const int channels = info.channels;
    const int rate = static_cast<int>(std::min<unsigned>(info.sample_rate, 1u << 30));
    std::string why;
    if (channels < 1 || channels > 2) {
        why = std::to_string(channels) + " channels (1 or 2 are read)";
    } else if (rate < 8000 || rate > 192000) {
        why = "sample rate " + std::to_string(info.sample_rate) + " Hz";
    } else {
        const std::size_t cap = static_cast<std::size_t>(kMaxSoundSeconds) * static_cast<std::size_t>(rate) *
                                static_cast<std::size_t>(channels);
        short frame[4096 * 2];
        for (;;) {
            const int n = stb_vorbis_get_frame_short_interleaved(v, channels, frame, 4096 * channels);
            if (n <= 0) break;
            out.samples.insert(out.samples.end(), frame, frame + static_cast<std::size_t>(n) * channels);
            if (out.samples.size() >= cap) {
                why = "longer than " + std::to_string(kMaxSoundSeconds / 60) + " minutes";
                break;
            }
        }
    }
    stb_vorbis_close(v);
    if (!why.empty()) {
        out.samples.clear();
        return why;
    }
    out.channels = channels;
    out.sampleRate = rate;
    return {};
}

}  // namespace

float SoundData::seconds() const {
    if (sampleRate <= 0 || channels <= 0) return 0.0f;
    // Whole frames only: the integer division leaves out a partial one.
    return static_cast<float>(samples.size() / static_cast<std::size_t>(channels)) /
           static_cast<float>(sampleRate);
}

SoundFileResult decodeSound(const std::vector<unsigned char>& bytes) {
    SoundFileResult r;
    SoundData data;
    if (startsWith(bytes, "OggS")) {
        r.error = decodeOgg(bytes, data);
    } else if (startsWith(bytes, "RIFF")) {
        r.error = decodeWav(bytes, data);
    } else {
        r.error = "neither Ogg Vorbis nor WAV";
    }
    if (r.error.empty()) r.data = std::move(data);
    return r;
}

SoundFileResult readSoundFile(const std::string& path) {
    Bytes bytes = readAll(path);
    if (!bytes.error.empty()) return {std::nullopt, bytes.error};
    SoundFileResult r = decodeSound(bytes.data);
    if (!r.error.empty()) r.error = path + ": " + r.error;
    return r;
}

float soundLength(const std::vector<unsigned char>& bytes, std::string& error) {
    if (startsWith(bytes, "OggS")) {
        if (const std::optional<float> seconds = oggPagesLength(bytes)) return *seconds;
        std::vector<char> arena;
        stb_vorbis* v = openVorbis(bytes, arena);
        if (v == nullptr) {
            error = "not a readable Ogg Vorbis stream";
            return -1.0f;
        }
        const float seconds = stb_vorbis_stream_length_in_seconds(v);
        stb_vorbis_close(v);
        return seconds;
    }
    if (startsWith(bytes, "RIFF")) {
        WavLayout w;
        if (std::string e = parseWav(bytes, w); !e.empty()) {
            error = e;
            return -1.0f;
        }
        const std::size_t frameBytes = static_cast<std::size_t>(w.channels * w.bits / 8);
        return static_cast<float>(w.pcmBytes / frameBytes) / static_cast<float>(w.rate);
    }
    error = "neither Ogg Vorbis nor WAV";
    return -1.0f;
}

float soundFileLength(const std::string& path, std::string& error) {
    Bytes bytes = readAll(path);
    if (!bytes.error.empty()) {
        error = bytes.error;
        return -1.0f;
    }
    const float seconds = soundLength(bytes.data, error);
    if (seconds < 0.0f) error = path + ": " + error;
    return seconds;
}

std::string writeWavFile(const std::string& path, const SoundData& data) {
    // The recorder's limit of kMaxSeconds applies here too, so longer data is cut with a warning.
    // Calling finish() directly hands the error to the caller; the destructor then finds the work
    // done.
    WavRecorder recorder(path, data.sampleRate, data.channels);
    recorder.append(data.samples);
    return recorder.finish();
}

}  // namespace engine
