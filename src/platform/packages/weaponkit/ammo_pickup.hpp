#pragma once
// An ammunition box lying in a level. When something tagged `collectorTag` walks into its
// trigger, "pickAmmo" with `amount` goes to every active gun of the collector's rig (the whole
// hierarchy it belongs to), the pickup sound plays and the box is gone.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace engine {
class AudioSource;
}

namespace engine::weaponkit {

class AmmoPickup final : public Behaviour {
public:
    int amount = 30;
    std::string collectorTag = "Player";
    /// Plays on collection (may be unset).
    Ref<AudioSource> audio;

    bool collected() const { return collected_; }
    void onTriggerEnter(Collider& other) override;

private:
    bool collected_ = false;
};

}  // namespace engine::weaponkit
