/*
 * Feeds the sound file reader WAV and Ogg Vorbis input that is well formed, damaged or not a file
 * of sound at all. The helpers build WAV bytes field by field, so a header can disagree with its
 * data, and the tests write them to a scratch folder and read them back. Two entry points are held
 * to the same answers: readSoundFile gives either data or an error, and soundFileLength gives
 * seconds, or a negative number with the error in its second argument. Errors begin with the path,
 * then a colon and the reason.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "../../support/scratch_dir.hpp"
#include "audio_test_clips.hpp"
#include "platform/audio/sound_file.hpp"

namespace {

// Binary mode keeps bytes that look like line ends unchanged, and the temporary stream is closed
// before the reader opens the file.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// WAV numbers are stored lowest byte first. Shifting gives that order on any host, and the braced
// list of chars keeps zero bytes: le32(16) is the four bytes 10 00 00 00.
std::string le32(std::uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
            static_cast<char>(v >> 24)};
}
std::string le16(std::uint16_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8)};
}
// claimedDataSize goes into the data chunk's header whatever the size of data, so a caller can
// announce more bytes than follow.
std::string wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                const std::string& data, std::uint32_t claimedDataSize) {
    // The fields add up to the 16 bytes announced for the chunk: 2 + 2 + 4 + 4 + 2 + 2. For the
    // 4000000000 Hz case the byte rate wraps around, which unsigned arithmetic allows, while the
    // sample rate field keeps its full value.
    std::string fmt = le16(format) + le16(channels) + le32(rate) + le32(rate * channels * bits / 8) +
                      le16(static_cast<std::uint16_t>(channels * bits / 8)) + le16(bits);
    std::string body = "WAVE" + std::string("fmt ") + le32(16) + fmt + "data" + le32(claimedDataSize) + data;
    // The RIFF size counts what follows it, including "WAVE": 36 bytes plus the data, so 39 for
    // three bytes of sound.
    return "RIFF" + le32(static_cast<std::uint32_t>(body.size())) + body;
}

TEST(SoundFiles, AWavWrittenIsReadBackSampleForSample) {
    testing_support::ScratchDir dir;
    ASSERT_EQ(audio_test::writeTone(dir.file("tone.wav"), 440.0f, 0.5f), "");
    engine::SoundFileResult r = engine::readSoundFile(dir.file("tone.wav"));
    ASSERT_TRUE(r.data) << r.error;
    EXPECT_EQ(r.data->sampleRate, 22050);
    EXPECT_EQ(r.data->channels, 1);
    EXPECT_NEAR(r.data->seconds(), 0.5f, 1e-3f);
    EXPECT_EQ(r.data->samples[0], 0);
    // One cycle is 22050 / 440, about 50.1 samples, so sample 12 sits just before the peak of
    // 16000, at about 15965.
    EXPECT_GT(r.data->samples[12], 15000);  // a quarter cycle of 440 Hz at 22.05 kHz
    std::string error;
    EXPECT_NEAR(engine::soundFileLength(dir.file("tone.wav"), error), 0.5f, 1e-3f);
}

TEST(SoundFiles, A8BitWavIsCentredOnZero) {
    testing_support::ScratchDir dir;
    // 8-bit WAV samples are unsigned with 0x80 as silence, so 0xff is the highest value and 0x00
    // the lowest. The explicit length 3 keeps the final zero byte in the string.
    writeBytes(dir.file("b.wav"), wav(1, 1, 8000, 8, std::string("\x80\xff\x00", 3), 3));
    engine::SoundFileResult r = engine::readSoundFile(dir.file("b.wav"));
    ASSERT_TRUE(r.data) << r.error;
    ASSERT_EQ(r.data->samples.size(), 3u);
    EXPECT_EQ(r.data->samples[0], 0);
    EXPECT_GT(r.data->samples[1], 30000);
    EXPECT_EQ(r.data->samples[2], -32768);
}

// The name is used both as the file's name and as the test's suffix, so it must be unique and hold
// only letters, digits or underscores. The reason is the text expected after the path and ": ".
struct BadFile {
    const char* name;
    std::string bytes;
    const char* reason;
};

class BrokenSoundFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BrokenSoundFile, IsRefusedWithItsPathAndTheReason) {
    testing_support::ScratchDir dir;
    const std::string path = dir.file(std::string(GetParam().name) + ".wav");
    writeBytes(path, GetParam().bytes);
    engine::SoundFileResult r = engine::readSoundFile(path);
    EXPECT_FALSE(r.data);
    EXPECT_EQ(r.error, path + ": " + GetParam().reason);
    std::string error;
    EXPECT_LT(engine::soundFileLength(path, error), 0.0f);
    EXPECT_EQ(error, path + ": " + GetParam().reason);
}

// The header cases carry one whole frame of data, such as 12 bytes for six 16-bit channels, so the
// field being tested is what gets refused. 601 seconds at 8000 bytes per second is one second over
// the limit.
INSTANTIATE_TEST_SUITE_P(
    SoundFiles, BrokenSoundFile,
    ::testing::Values(
        BadFile{"Empty", "", "neither Ogg Vorbis nor WAV"},
        BadFile{"Text", "hello, this is no sound", "neither Ogg Vorbis nor WAV"},
        BadFile{"NoWave", "RIFF\x04\0\0\0AVI ", "not a RIFF WAVE file"},
        BadFile{"DataPastTheEnd", wav(1, 1, 22050, 16, "ab", 4000), "a chunk runs past the end of the file"},
        BadFile{"Float", wav(3, 1, 22050, 32, "abcd", 4), "only PCM WAV files are read (format 3)"},
        BadFile{"SixChannels", wav(1, 6, 22050, 16, std::string(12, '\0'), 12),
                "6 channels (1 or 2 are read)"},
        BadFile{"TwentyFourBit", wav(1, 1, 22050, 24, "abc", 3), "24-bit samples (16 or 8 are read)"},
        BadFile{"SillyRate", wav(1, 1, 3, 16, "ab", 2), "sample rate 3 Hz"},
        BadFile{"FourGigahertz", wav(1, 1, 4000000000u, 16, "ab", 2), "sample rate 4000000000 Hz"},
        BadFile{"OverTenMinutes", wav(1, 1, 8000, 8, std::string(8000 * 601, '\x80'), 8000 * 601),
                "longer than 10 minutes"},
        BadFile{"NoFormat", "RIFF" + le32(12) + "WAVEdata" + le32(0), "no format chunk"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SoundFiles, ATruncatedOggIsRefusedNotCrashedOn) {
    testing_support::ScratchDir dir;
    const std::string path = dir.file("cut.ogg");
    std::ifstream in(PC_SOURCE_DIR "/content/audio/ui/click.ogg", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A stream that failed to open would give an empty string; this stops the test there, and
    // makes sure that 100 bytes really is a cut.
    ASSERT_GT(bytes.size(), 200u);
    writeBytes(path, bytes.substr(0, 100));
    engine::SoundFileResult r = engine::readSoundFile(path);
    EXPECT_FALSE(r.data);
    EXPECT_EQ(r.error, path + ": not a readable Ogg Vorbis stream");
    std::string error;
    EXPECT_LT(engine::soundFileLength(path, error), 0.0f);
    EXPECT_EQ(error, path + ": not a readable Ogg Vorbis stream");
}

TEST(SoundFiles, AnOggWhoseCommentLengthsRunPastTheirHeaderIsRefused) {
    // The decoder would write a vendor or comment string of the claimed length outside its
    // buffers; the lengths are checked against the header first.
    std::ifstream in(PC_SOURCE_DIR "/content/audio/ui/click.ogg", std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The Vorbis comment header starts with these seven bytes, and the vendor string's length
    // follows as four bytes, lowest first; hence header + 7 below.
    const std::size_t header = good.find("\x03vorbis");
    ASSERT_NE(header, std::string::npos);
    testing_support::ScratchDir dir;
    // The first length wraps a 32-bit sum as soon as 16 is added, the second is the largest signed
    // 32-bit value, and 5000 is one that looks plausible by itself.
    for (const std::uint32_t vendorLength : {0xfffffff0u, 0x7fffffffu, 5000u}) {
        std::string bad = good;
        bad.replace(header + 7, 4, le32(vendorLength));
        const std::string path = dir.file("comment.ogg");
        writeBytes(path, bad);
        EXPECT_EQ(engine::readSoundFile(path).error, path + ": not a readable Ogg Vorbis stream")
            << vendorLength;
    }
    // The unchanged bytes must still be read, which shows that the altered length caused the
    // refusals above.
    writeBytes(dir.file("good.ogg"), good);
    EXPECT_TRUE(engine::readSoundFile(dir.file("good.ogg")).data);
}

TEST(SoundFiles, AFifoInPlaceOfAClipIsRefusedAtOnce) {
    testing_support::ScratchDir dir;
    const std::string path = dir.file("pipe.ogg");
    // Nobody opens the other end, so an ordinary blocking open for reading would hang the test.
    // Mode 0600 lets the owner read it, so permissions are not the reason for the refusal.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(engine::readSoundFile(path).error, path + ": is not a regular file");
    std::string error;
    EXPECT_LT(engine::soundFileLength(path, error), 0.0f);
    EXPECT_EQ(error, path + ": is not a regular file");
}

TEST(SoundFiles, AMissingFileIsNamed) {
    engine::SoundFileResult r = engine::readSoundFile("/nonexistent/clip.ogg");
    EXPECT_FALSE(r.data);
    EXPECT_EQ(r.error, "/nonexistent/clip.ogg: cannot be opened");
}

}  // namespace
