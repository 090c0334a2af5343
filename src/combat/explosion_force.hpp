#pragma once
// An explosion (a grenade's, a barrel's, a rocket's): in its first frame it turns to
// `myrotation`, pushes every body within `radius` away and sends "Damage" with `damage` and
// "HasPlayerFiredGrenade" with `isPlayerFired` upwards from every collider in reach, once per
// collider; then it lives `waitTime` seconds for its effect and is gone. Trigger volumes are
// not things that can be hurt, so they are left out.
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/math/vector3.hpp"

namespace patrol {

class explosionForce final : public engine::Behaviour {
public:
    float radius = 5.0f;
    float power = 200.0f;
    float waitTime = 5.0f;
    float damage = 150.0f;
    bool isPlayerFired = false;
    /// World rotation (Euler degrees) given to the effect.
    engine::Vector3 myrotation;
    std::vector<engine::AudioClipPtr> explodeSounds;

    /// Colliders reached by the blast (after its first frame).
    int reached() const { return reached_; }

    void onStart() override;

private:
    int reached_ = 0;
};

}  // namespace patrol
