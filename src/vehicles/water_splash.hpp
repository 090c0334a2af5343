#pragma once
// The water of a harbour volume, for what falls into it: a splash (spray and its sound) where a
// body breaks the surface, and the water's hold on it as it sinks to the bed, so a jeep driven
// off the quay goes down slowly instead of dropping like a stone. A body splashes once each time
// it goes in.
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace engine {
class Rigidbody;
}

namespace patrol {

class WaterSplash final : public engine::Behaviour {
public:
    /// The spray (a particle system) and the source its sound plays from, moved to each splash.
    engine::Ref<engine::GameObject> spray;
    engine::AudioClipPtr sound;
    /// World height of the surface.
    float surface = 0.0f;
    /// Share of a sinking body's speed the water takes each second.
    float sinkDrag = 1.5f;
    static constexpr int kSprayParticles = 24;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    /// The bodies in the water now: each splashed as it went in.
    std::vector<engine::Ref<engine::GameObject>> inWater_;
    bool isIn(const engine::GameObject& o) const;
};

}  // namespace patrol
