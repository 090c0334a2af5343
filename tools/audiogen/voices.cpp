// Voice lines, spoken by espeak-ng with an English voice. The dispatcher's radio lines are a
// little lower, band-passed to a radio's 300-3000 Hz, lightly overdriven and framed by squelch;
// the kill voice-overs are the partner on the radio: lower still, band-passed, no squelch.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "clips.hpp"
#include "platform/audio/sound_file.hpp"

extern char** environ;

namespace audiogen {

namespace {

struct Line {
    const char* file;
    const char* text;
    bool dispatcher;
};

// The dispatcher's background chatter of a level, and what the partner says on a kill.
constexpr Line kLines[] = {
    {"voice/radio_chatter_1.ogg", "All units, suspect vehicle heading north on Harbour Road.", true},
    {"voice/radio_chatter_2.ogg", "Dispatch to unit twelve. Shots fired downtown. Proceed with caution.",
     true},
    {"voice/radio_chatter_3.ogg", "Ten four. Backup is on the way.", true},
    {"voice/radio_chatter_4.ogg",
     "Control to all patrols. Robbery in progress near the station. Respond code three.", true},
    {"voice/suspect_down.ogg", "Suspect down!", false},
    {"voice/target_neutralised.ogg", "Target neutralised.", false},
    {"voice/good_shot.ogg", "Good shot, officer!", false},
};

// Runs espeak-ng without a shell: the text is one argument, never parsed as a command.
std::string speak(const char* text, const char* pitch, const char* speed, const std::string& wav) {
    const char* argv[] = {"espeak-ng", "-v", "en-us",     "-p", pitch,  "-s",
                          speed,       "-w", wav.c_str(), text, nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "espeak-ng", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
        return "espeak-ng cannot be started (is it installed?)";
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::string("espeak-ng failed on \"") + text + "\"";
    return {};
}

Buffer toBuffer(const engine::SoundData& d) {
    Buffer b(d.samples.size() / static_cast<size_t>(d.channels));
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<float>(d.samples[i * static_cast<size_t>(d.channels)]) / 32768.0f;
    if (d.sampleRate == kRate) return b;
    // Linear resampling is enough for speech headed through a radio filter.
    Buffer out(static_cast<size_t>(static_cast<double>(b.size()) * kRate / d.sampleRate));
    for (size_t i = 0; i < out.size(); ++i) {
        const double x = static_cast<double>(i) * d.sampleRate / kRate;
        const auto j = static_cast<size_t>(x);
        const float f = static_cast<float>(x - static_cast<double>(j));
        out[i] = b[j] * (1.0f - f) + (j + 1 < b.size() ? b[j + 1] : 0.0f) * f;
    }
    return out;
}

void bandLimit(Buffer& b) {
    for (Biquad f : {Biquad::highPass(300.0f), Biquad::highPass(300.0f), Biquad::lowPass(3000.0f),
                     Biquad::lowPass(3000.0f)})
        f.apply(b);
}

void radio(Buffer& b, bool squelch, std::uint32_t seed) {
    bandLimit(b);
    normalise(b, -3.0f);
    saturate(b, 2.5f);
    bandLimit(b);  // the overdrive's own lows and highs go through the radio too
    if (!squelch) return;
    Buffer framed(samples(0.12f), 0.0f);
    Buffer burst = noise(0.08f, seed);
    Biquad::bandPass(2000.0f, 0.7f).apply(burst);
    decay(burst, 0.03f);
    mixInto(framed, burst, 0.0f, 0.25f);
    framed.insert(framed.end(), b.begin(), b.end());
    Buffer tail = noise(0.1f, seed + 1);
    Biquad::bandPass(2000.0f, 0.7f).apply(tail);
    decay(tail, 0.03f);
    for (float s : tail) framed.push_back(0.25f * s);
    b = std::move(framed);
}

}  // namespace

std::vector<Clip> voiceClips(std::string& error) {
    char dir[] = "/tmp/patrolcity-voice-XXXXXX";
    if (mkdtemp(dir) == nullptr) {
        error = "no temporary folder for the voice lines";
        return {};
    }
    std::vector<Clip> out;
    std::uint32_t seed = 300;
    for (const Line& line : kLines) {
        const std::string wav = std::string(dir) + "/line.wav";
        error = speak(line.text, line.dispatcher ? "38" : "32", line.dispatcher ? "165" : "150", wav);
        if (!error.empty()) break;
        engine::SoundFileResult read = engine::readSoundFile(wav);
        std::remove(wav.c_str());
        if (!read.data) {
            error = read.error;
            break;
        }
        Buffer b = toBuffer(*read.data);
        radio(b, line.dispatcher, seed++);
        fade(b, 0.005f, 0.02f);
        out.push_back({line.file, std::move(b)});
    }
    rmdir(dir);
    return out;
}

}  // namespace audiogen
