#pragma once
// A sound asset as the game sees it: a name, a length and, for clips of the clip library, the
// sound file it plays. The samples belong to the audio output, which decodes the file on first
// use; a clip with no file is looked up in the clip library by its name. Clips are shared
// between sources with std::shared_ptr.
#include <memory>
#include <string>

namespace engine {

/// A sound with a length in seconds.
class AudioClip {
public:
    /// A negative or non-finite length is logged as an error naming the clip and taken as 0.
    AudioClip(std::string name, float lengthSeconds, std::string file = {});

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    /// The sound file (OGG or WAV) this clip plays; empty when the name decides.
    const std::string& file() const { return file_; }

private:
    std::string name_;
    float length_ = 0.0f;
    std::string file_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

/// Shorthand for std::make_shared<AudioClip>.
inline AudioClipPtr makeClip(std::string name, float lengthSeconds, std::string file = {}) {
    return std::make_shared<AudioClip>(std::move(name), lengthSeconds, std::move(file));
}

}  // namespace engine
