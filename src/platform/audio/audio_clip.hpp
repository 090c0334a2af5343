#pragma once
// A sound asset as the game sees it: a name and a length. The samples belong to the backend,
// which loads them by name; clips are shared between sources with std::shared_ptr.
#include <memory>
#include <string>

namespace engine {

/// A sound with a length in seconds.
class AudioClip {
public:
    /// A negative or non-finite length is logged as an error naming the clip and taken as 0.
    AudioClip(std::string name, float lengthSeconds);

    const std::string& name() const { return name_; }
    float length() const { return length_; }

private:
    std::string name_;
    float length_ = 0.0f;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

/// Shorthand for std::make_shared<AudioClip>.
inline AudioClipPtr makeClip(std::string name, float lengthSeconds) {
    return std::make_shared<AudioClip>(std::move(name), lengthSeconds);
}

}  // namespace engine
