#pragma once
// The grenade thrower: an object in the first-person rig (a hand with a grenade) that the gun
// shows for the length of its throw animation. "throwstuff" plays the throw; a moment later the
// grenade leaves along the thrower's forward direction with a lift, so it flies an arc, bounces
// on the physics world and explodes when its fuse runs out. Each throw takes one grenade from
// the inventory and throws nothing when none is left.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/packages/weaponkit/object_factory.hpp"
#include "platform/packages/weaponkit/weapon_inventory.hpp"
#include "platform/physics/physics_layers.hpp"

namespace engine::weaponkit {

class GrenadeThrower final : public Behaviour {
public:
    /// Where grenades come from; with none set, every throw throws.
    Ref<WeaponInventory> inventory;
    float throwSpeed = 14.0f;
    /// Upward speed added to the throw, in metres per second.
    float lift = 4.0f;
    /// Seconds from the start of the throw animation to the release.
    float releaseDelay = 0.35f;
    float fuse = 3.0f;
    LayerMask mask = kDefaultRaycastLayers;
    /// The clip of the thrower's animation that "throwstuff" plays.
    std::string throwClip = "throw";
    /// Builds the grenade's visible body (a bare object when unset).
    ObjectFactory grenade;
    /// Builds the explosion where the fuse runs out.
    ObjectFactory explosion;

    /// The "throwstuff" message.
    void throwstuff();
    /// Lets go of the grenade now (the throw calls it after `releaseDelay`).
    void release();
    int thrown() const { return thrown_; }
    /// The grenade last thrown, while it flies.
    Ref<GameObject> lastGrenade() const { return last_; }

    const MessageTable* messageTable() const override;

private:
    int thrown_ = 0;
    Ref<GameObject> last_;
};

}  // namespace engine::weaponkit
