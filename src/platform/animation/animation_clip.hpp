#pragma once
// A recorded motion: a name, a length, how it wraps, and its tracks. A track moves one part of
// the animated object: a child object (by its path under the object) or a node of the model that
// object draws (its MeshRenderer). Each track is keyed as offsets from the part's rest pose, so
// one clip fits every model with the same node names: a position added to the rest position,
// Euler angles (degrees) turned after the rest rotation, a scale factor on the rest scale. An
// axis left without keys stays at rest. Model nodes only turn. Clips are shared with
// std::shared_ptr.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_curve.hpp"

namespace engine {

/// What a legacy animation does at the end of its clip.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

/// The keys of one part of the animated object.
struct AnimationTrack {
    /// The child object, by path under the animated object ("Model", "Model/Gun"); "" is the
    /// animated object itself, whose model nodes a track may turn (its own transform belongs to
    /// whatever moves it).
    std::string path;
    /// A node of that object's model ("ArmR"; every node whose name starts so); empty: the
    /// object's own transform.
    std::string node;
    std::array<AnimationCurve, 3> position;  // metres from the rest position
    std::array<AnimationCurve, 3> rotation;  // degrees about x, y, z after the rest rotation
    std::array<AnimationCurve, 3> scale;     // factors on the rest scale (no keys: 1)
};

/// A motion clip.
struct AnimationClip {
    std::string name;
    float length = 1.0f;
    WrapMode wrapMode = WrapMode::Default;
    std::vector<AnimationTrack> tracks;

    /// The track of a part, added empty when the clip has none yet.
    AnimationTrack& track(const std::string& path, const std::string& node = {});
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

inline AnimationClipPtr makeAnimationClip(std::string name, float length, WrapMode wrap = WrapMode::Default) {
    return std::make_shared<AnimationClip>(AnimationClip{std::move(name), length, wrap, {}});
}

}  // namespace engine
