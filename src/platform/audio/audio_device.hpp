#pragma once
// The audio output through OpenAL Soft. At the end of every frame it mirrors each audio source
// of the world onto an OpenAL source: the clip's samples (decoded once per file), play, pause and
// stop, the play position on a restart, volume times the bus and master volumes, pitch, loop,
// and for spatial sources the object's position with a linear roll-off from minDistance (full)
// to maxDistance (silent); 2D sources play at the listener. One-shots get voices of their own,
// and so do the loose shots of destroyed sources (see AudioSystem).
// The listener is the active AudioListener's object, else the main camera.
//
// Two kinds of device:
// - Speakers: the system's default output; OpenAL mixes on its own thread.
// - Loopback (ALC_SOFT_loopback): nothing reaches a sound card; the mix is rendered on the
//   game's thread, exactly the frame's real time worth of samples per frame, and handed to a
//   tap (the WAV recorder, tests, the benchmark). Headless runs use only this one, so a run with
//   the same seed and input always renders the same samples.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/audio_system.hpp"

namespace engine {

class AudioDevice final : public AudioOutput {
public:
    enum class Kind { Speakers, Loopback };
    /// Receives each rendered block: interleaved stereo 16-bit samples (loopback only).
    using Tap = std::function<void(std::span<const std::int16_t>)>;

    /// The default output device; null with `why` set when none opens.
    static std::unique_ptr<AudioDevice> openSpeakers(std::string& why);
    /// A device that renders into memory at `sampleRate`; null with `why` set on failure.
    static std::unique_ptr<AudioDevice> openLoopback(int sampleRate, std::string& why);
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    Kind kind() const;
    int sampleRate() const;
    void setTap(Tap tap);
    /// OpenAL sources in use (clips and one-shots).
    int voiceCount() const;

    void mix(World& world, float realDeltaTime) override;
    void forget(const AudioSource& source) override;

    static constexpr int kDefaultLoopbackRate = 44100;

private:
    struct Impl;
    explicit AudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

/// Makes the world heard on the speakers; on failure logs a warning and leaves it silent.
void startSpeakerOutput(World& world);
/// Renders the world's sound through a loopback device into a WAV file at `path` (written when
/// the world ends). Empty on success, else why not.
std::string startAudioRecording(World& world, const std::string& path);

}  // namespace engine
