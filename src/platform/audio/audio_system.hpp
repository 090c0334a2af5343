#pragma once
// World service that moves every audio source on at the start of each frame, before any component
// runs, so a source started during frame N has played exactly the time of the frames after it.
// It also holds the listener's global pause and volume and the volumes of the two buses. At the
// end of the frame, when everything has moved, an attached output (the OpenAL device) makes the
// sources heard as they now stand.
//
// A source destroyed with its object while one-shots play on it (a pickup taken, an enemy
// removed) hands them over: they play out here, where the object last stood, as loose shots.
// Unloading the scene cuts them instead.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/core/services.hpp"
#include "platform/math/vector3.hpp"

namespace engine {

class World;

/// A one-shot whose source is gone, with what the output needs to play it where it was.
struct LooseShot {
    AudioClipPtr clip;
    float time = 0.0f;
    float gain = 1.0f;  // the source's volume times the one-shot's scale
    float pitch = 1.0f;
    AudioBus bus = AudioBus::Effects;
    bool mute = false;
    bool spatial = false;
    Vector3 position;
    float minDistance = 5.0f;
    float maxDistance = 80.0f;
    bool ignoreListenerPause = false;
    bool ignoreTimeScale = false;
    std::uint64_t id = 0;  // unique among the loose shots
};

/// What makes the sources heard: told of every frame and of every source that goes away.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    /// Brings what is heard up to the present state; `realDeltaTime` seconds passed.
    virtual void mix(World& world, float realDeltaTime) = 0;
    /// The source is going away; forget what belongs to it.
    virtual void forget(const AudioSource& source) = 0;
};

/// The mixer's clock: advances sources, holds the global pause and the volumes.
class AudioSystem final : public FrameSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }
    float volume() const { return volume_; }
    void setVolume(float volume);
    /// The volume of one bus, within [0, 1] (1 unless the player's settings say otherwise).
    float busVolume(AudioBus bus) const;
    void setBusVolume(AudioBus bus, float volume);

    void add(AudioSource& source);
    void remove(AudioSource& source);
    const std::vector<AudioSource*>& sources() const { return sources_; }
    /// Takes over the one-shots still playing on `source`, whose object is being destroyed.
    void letRing(const AudioSource& source);
    const std::vector<LooseShot>& looseShots() const { return loose_; }

    /// Attaches the output that makes the sources heard (none: they are only simulated).
    void setOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput* output() const { return output_.get(); }

    void beginFrame() override;
    void endFrame() override;

private:
    World& world_;
    std::vector<AudioSource*> sources_;  // each removes itself when destroyed
    std::vector<LooseShot> loose_;
    std::uint64_t nextLoose_ = 1;
    std::unique_ptr<AudioOutput> output_;
    bool paused_ = false;
    float volume_ = 1.0f;
    std::array<float, 2> buses_{1.0f, 1.0f};
};

}  // namespace engine
