#pragma once
// A wheeled vehicle feels the kerb: when its front or rear wheels cross between a street's road
// and its pavement, the vehicle is jolted up at that axle and a thump is heard. The city's
// streets run every `pitch` metres along x and z through the origin, the road `roadHalfWidth`
// either side of the centre line and the pavement out to `streetHalfWidth`; past `extent` (the
// quay, the open country) there are no kerbs. A crawl does not bump.
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"
#include "platform/math/vector3.hpp"

namespace patrol {

class KerbBump final : public engine::Behaviour {
public:
    float pitch = 60.0f;
    float roadHalfWidth = 7.0f;
    float streetHalfWidth = 10.0f;
    float extent = 300.0f;
    /// Distance from the vehicle's origin to its front and rear axles, along its forward.
    float axle = 1.0f;
    /// The jolt: the upward change of speed given at the axle, metres per second.
    float jolt = 0.4f;
    /// Slower than this (m/s) the wheels roll over the kerb without a bump.
    float slowest = 2.5f;
    engine::Ref<engine::AudioSource> source;
    engine::AudioClipPtr thump;

    /// What lies at a point of the ground: 0 road, 1 pavement, 2 neither (a block, outside).
    int groundAt(float x, float z) const;
    /// Bumps so far.
    int bumps() const { return bumps_; }

    void onFixedUpdate() override;

private:
    int front_ = -1, rear_ = -1;  // the ground under each axle last step; -1 unknown
    int bumps_ = 0;
};

}  // namespace patrol
