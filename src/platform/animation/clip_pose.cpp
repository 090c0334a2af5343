/*
 * Blends weighted clip layers into one pose and writes it onto the model parts under a root
 * transform. A call to apply clears the per-part sums, adds the sampled tracks of the layers to
 * them, then writes the sums relative to the rest pose. Parts are resolved on demand and cached by
 * path and node, without the root, so one ClipPose has to stay with one object.
 */
#include "platform/animation/clip_pose.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace engine {

AnimationTrack& AnimationClip::track(const std::string& path, const std::string& node) {
    for (AnimationTrack& t : tracks) {
        if (t.path == path && t.node == node) return t;
    }
    tracks.push_back({path, node, {}, {}, {}});
    return tracks.back();
}

float ClipPose::axis(const AnimationCurve& curve, float time, float rest) {
    return curve.empty() ? rest : curve.evaluate(time);
}

// The returned pointer goes into parts_, and adding another part can reallocate that vector, so
// use it before the next call. Null means the track has nothing to pose.
ClipPose::Part* ClipPose::part(Transform& root, const AnimationTrack& track) {
    for (Part& p : parts_) {
        // Failed lookups are cached too, so the warnings below are logged once and not every
        // frame.
        if (p.path == track.path && p.node == track.node) return p.missing ? nullptr : &p;
    }
    Part p;
    p.path = track.path;
    p.node = track.node;
    Transform* t = track.path.empty() ? &root : root.find(track.path);
    MeshRenderer* r =
        t != nullptr && !track.node.empty() ? t->gameObject().getComponent<MeshRenderer>() : nullptr;
    if (track.path.empty() && track.node.empty()) {
        // The object's own transform belongs to whatever moves it; clips pose its parts.
        Log::warning("Animation on '" + root.gameObject().name() + "': a track keys the object itself");
        p.missing = true;
    } else if (t == nullptr || (!track.node.empty() && r == nullptr)) {
        Log::warning("Animation on '" + root.gameObject().name() + "': no part '" + track.path +
                     (track.node.empty() ? std::string() : "' with a model for node '" + track.node) + "'");
        p.missing = true;
    } else {
        p.transform = t;
        p.renderer = r;
        // Captured before apply first writes to this part, so whatever local pose it has now
        // becomes its rest.
        p.restPosition = t->localPosition();
        p.restRotation = t->localRotation();
        p.restScale = t->localScale();
    }
    parts_.push_back(std::move(p));
    return parts_.back().missing ? nullptr : &parts_.back();
}

void ClipPose::apply(Transform& root, std::span<const Layer> layers) {
    // Parts that no layer touches keep these neutral values, and the last loop then returns them
    // to rest.
    for (Part& p : parts_) {
        p.offset = {};
        p.euler = {};
        p.scale = Vector3::one();
    }
    for (const Layer& layer : layers) {
        if (layer.clip == nullptr || layer.weight <= 0.0f) continue;
        const float w = layer.weight;
        for (const AnimationTrack& track : layer.clip->tracks) {
            Part* p = part(root, track);
            if (p == nullptr) continue;
            const float t = layer.time;
            for (int i = 0; i < 3; ++i) {
                const auto a = static_cast<size_t>(i);
                const float pos = axis(track.position[a], t, 0.0f) * w;
                const float rot = axis(track.rotation[a], t, 0.0f) * w;
                // Scale blends as a deviation from 1: a key of 2 at weight 0.25 adds 0.25, giving
                // a factor of 1.25.
                const float scl = (axis(track.scale[a], t, 1.0f) - 1.0f) * w;
                if (i == 0) {
                    p->offset.x += pos, p->euler.x += rot, p->scale.x += scl;
                } else if (i == 1) {
                    p->offset.y += pos, p->euler.y += rot, p->scale.y += scl;
                } else {
                    p->offset.z += pos, p->euler.z += rot, p->scale.z += scl;
                }
            }
        }
    }
    for (Part& p : parts_) {
        if (p.missing) continue;
        if (!p.node.empty()) {
            // A node takes the blended rotation as it is, with no captured rest rotation
            // underneath.
            if (MeshRenderer* r = p.renderer.get()) r->setNodeRotation(p.node, Quaternion::euler(p.euler));
            continue;
        }
        Transform* t = p.transform.get();
        if (t == nullptr) continue;
        t->setLocalPosition(p.restPosition + p.offset);
        t->setLocalRotation(p.restRotation * Quaternion::euler(p.euler));
        t->setLocalScale({p.restScale.x * p.scale.x, p.restScale.y * p.scale.y, p.restScale.z * p.scale.z});
    }
}

}  // namespace engine
