#pragma once
// World service that moves every audio source on at the start of each frame, before any component
// runs, so a source started during frame N has played exactly the time of the frames after it.
// It also holds the listener's global pause and volume.
#include <vector>

#include "platform/core/services.hpp"

namespace engine {

class AudioSource;
class World;

/// The mixer's clock: advances sources, holds the global pause and volume.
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

    void add(AudioSource& source);
    void remove(AudioSource& source);
    const std::vector<AudioSource*>& sources() const { return sources_; }

    void beginFrame() override;

private:
    World& world_;
    std::vector<AudioSource*> sources_;  // each removes itself when destroyed
    bool paused_ = false;
    float volume_ = 1.0f;
};

}  // namespace engine
