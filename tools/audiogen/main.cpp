// patrolcity-audiogen [OUTDIR]: writes every synthesised clip and voice line of the game under
// OUTDIR (default: the source tree's content/audio) as 22.05 kHz mono Ogg Vorbis, normalised so
// that no decoded sample peaks above -1 dBFS. Run it after changing a sound; commit the files.
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "clips.hpp"
#include "ogg_writer.hpp"
#include "platform/audio/sound_file.hpp"

namespace {

constexpr float kQuality = 0.25f;
constexpr float kCeilingDb = -1.0f;

bool makeDirs(const std::string& path) {
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
        mkdir(path.substr(0, at).c_str(), 0755);
    }
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

float decodedPeakDb(const std::string& path, std::string& error) {
    engine::SoundFileResult read = engine::readSoundFile(path);
    if (!read.data) {
        error = read.error;
        return 0.0f;
    }
    int p = 0;
    for (std::int16_t s : read.data->samples) p = std::max(p, std::abs(static_cast<int>(s)));
    return 20.0f * std::log10(std::max(1, p) / 32768.0f);
}

// Encodes, checks the decoded peak, and lowers the level until it sits under the ceiling.
bool write(const std::string& out, audiogen::Clip& clip) {
    const std::string path = out + "/" + clip.file;
    makeDirs(path.substr(0, path.find_last_of('/')));
    float level = clip.peakDb;
    for (int attempt = 0; attempt < 6; ++attempt) {
        audiogen::normalise(clip.samples, level);
        if (std::string e = audiogen::writeOgg(path, clip.samples, kQuality); !e.empty()) {
            std::fprintf(stderr, "audiogen: %s\n", e.c_str());
            return false;
        }
        std::string error;
        const float peak = decodedPeakDb(path, error);
        if (!error.empty()) {
            std::fprintf(stderr, "audiogen: %s\n", error.c_str());
            return false;
        }
        if (peak <= kCeilingDb) {
            std::printf("%-32s %6.2f s  peak %6.2f dBFS\n", clip.file.c_str(),
                        static_cast<double>(clip.samples.size()) / audiogen::kRate,
                        static_cast<double>(peak));
            return true;
        }
        level -= peak - kCeilingDb + 0.2f;
    }
    std::fprintf(stderr, "audiogen: %s stays above %.1f dBFS\n", path.c_str(),
                 static_cast<double>(kCeilingDb));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : std::string(PC_DEFAULT_CONTENT_DIR) + "/audio";
    std::vector<audiogen::Clip> clips = audiogen::effectClips();
    for (audiogen::Clip& c : audiogen::musicClips()) clips.push_back(std::move(c));
    std::string error;
    for (audiogen::Clip& c : audiogen::voiceClips(error)) clips.push_back(std::move(c));
    if (!error.empty()) {
        std::fprintf(stderr, "audiogen: %s\n", error.c_str());
        return 1;
    }
    for (audiogen::Clip& c : clips) {
        if (!write(out, c)) return 1;
    }
    return 0;
}
