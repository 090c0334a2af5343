#pragma once
// A recorded motion as the game sees it: a name, a length and how it wraps. The keyframes belong
// to the backend; clips are shared with std::shared_ptr.
#include <memory>
#include <string>

namespace engine {

/// What a legacy animation does at the end of its clip.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

/// A motion clip.
struct AnimationClip {
    std::string name;
    float length = 1.0f;
    WrapMode wrapMode = WrapMode::Default;
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

inline AnimationClipPtr makeAnimationClip(std::string name, float length, WrapMode wrap = WrapMode::Default) {
    return std::make_shared<AnimationClip>(AnimationClip{std::move(name), length, wrap});
}

}  // namespace engine
