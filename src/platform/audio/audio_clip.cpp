/*
 * Settles a clip's length at construction: whatever is passed in, the stored length is finite and
 * at least 0, which the playback arithmetic elsewhere relies on.
 */
#include "platform/audio/audio_clip.hpp"

#include <cmath>

#include "platform/core/log.hpp"

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds, std::string file)
    : name_(std::move(name)), file_(std::move(file)) {
    if (std::isfinite(lengthSeconds) && lengthSeconds >= 0.0f) {
        length_ = lengthSeconds;
    } else {
        Log::error("AudioClip '" + name_ + "': length " + std::to_string(lengthSeconds) +
                   " is not a valid number of seconds; using 0");
    }
}

}  // namespace engine
