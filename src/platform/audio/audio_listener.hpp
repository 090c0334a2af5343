#pragma once
#include "platform/core/component.hpp"

namespace engine {

/// The ears of the scene (on the main camera). The global pause and volume are static, as every
/// caller expects; they live in the running world's AudioSystem.
class AudioListener final : public Behaviour {
public:
    /// True while all audio is paused.
    static bool paused();
    /// Pauses or resumes every source that does not ignore the listener pause.
    static void setPaused(bool paused);
    static float volume();
    /// Kept within [0, 1].
    static void setVolume(float volume);
};

}  // namespace engine
