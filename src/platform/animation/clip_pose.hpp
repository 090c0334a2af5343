#pragma once
// Writes the pose of one or more clips onto the parts of an animated object: each clip sampled
// at its time, blended by its weight (what the weights leave is the rest pose). A part's rest
// pose is taken the first time a clip names it, and a part no clip names any more goes back to
// it. Parts are found by path once and held by reference; a path that leads nowhere is logged
// once and skipped.
#include <span>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/vector3.hpp"

namespace engine {

class Transform;
class MeshRenderer;

class ClipPose {
public:
    /// One clip of the blend.
    struct Layer {
        const AnimationClip* clip = nullptr;
        float time = 0.0f;  // seconds into the clip, already wrapped
        float weight = 1.0f;
    };

    /// Poses the parts under `root` as the layers say.
    void apply(Transform& root, std::span<const Layer> layers);
    /// The value of one axis of a curve set at `time`; `rest` where the axis has no keys.
    static float axis(const AnimationCurve& curve, float time, float rest);

private:
    struct Part {
        std::string path;
        std::string node;
        Ref<Transform> transform;
        Ref<MeshRenderer> renderer;
        Vector3 restPosition;
        Quaternion restRotation;
        Vector3 restScale;
        bool missing = false;
        // This frame's blend.
        Vector3 offset;
        Vector3 euler;
        Vector3 scale;
    };
    Part* part(Transform& root, const AnimationTrack& track);

    std::vector<Part> parts_;
};

}  // namespace engine
