#pragma once
// The melee weapon: a baton or knife in the first-person rig. "melee" plays its strike and,
// a moment in, sweeps a short sphere in front of it: everything it touches on `mask` gets
// "Damage" once per object, sent upwards from the collider it touched.
#include <string>

#include "platform/core/component.hpp"
#include "platform/physics/physics_layers.hpp"

namespace engine::weaponkit {

class MeleeWeapon final : public Behaviour {
public:
    float damage = 100.0f;
    /// How far in front the sweep reaches, and how wide it is.
    float reach = 1.8f;
    float radius = 0.6f;
    /// Seconds from the start of the strike to the blow.
    float strikeDelay = 0.2f;
    LayerMask mask = kDefaultRaycastLayers;
    std::string strikeClip = "melee";

    /// The "melee" message.
    void melee();
    /// Deals the blow now; returns the objects it reached.
    int sweep();
    int strikes() const { return strikes_; }

    const MessageTable* messageTable() const override;

private:
    void strikeNow();
    int strikes_ = 0;
};

}  // namespace engine::weaponkit
