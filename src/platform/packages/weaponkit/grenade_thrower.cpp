/*
 * Splits a throw in two: throwstuff starts the clip, and release, at once or delayed, takes the
 * grenade and launches it. From then on the Projectile component carries the flight settings
 * copied into it here.
 */
#include "platform/packages/weaponkit/grenade_thrower.hpp"

#include "platform/animation/animation.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/weaponkit/detail/projectile.hpp"
#include "platform/packages/weaponkit/weapon_messages.hpp"

namespace engine::weaponkit {

void GrenadeThrower::throwstuff() {
    if (auto* animation = gameObject().getComponent<Animation>();
        animation && animation->getClip(throwClip)) {
        animation->play(throwClip);
    }
    if (releaseDelay > 0.0f) {
        invoke(&GrenadeThrower::release, releaseDelay);
    } else {
        release();
    }
}

void GrenadeThrower::release() {
    // Stock is taken here, not in throwstuff, so a refused throw still plays its clip but builds
    // nothing and leaves thrown_ and last_ unchanged.
    if (WeaponInventory* inv = inventory.get(); inv != nullptr && !inv->takeGrenade()) return;
    const Transform& t = transform();
    // It leaves from the hand and sweeps its own way out, so a wall right in front stops it.
    const Vector3 from = t.position();
    GameObject& g = grenade ? grenade(world(), from, t.rotation()) : world().createObject("Grenade");
    // Covers the bare object, which was created without a position.
    g.transform().setPosition(from);
    auto& p = g.addComponent<Projectile>();
    // Lift ignores the hand's tilt: a level throw at the defaults leaves at 14 m/s forward and 4
    // m/s up.
    p.velocity = t.forward() * throwSpeed + Vector3::up() * lift;
    p.fuse = fuse;
    p.mask = mask;
    p.explosion = explosion;
    ++thrown_;
    last_ = &g;
}

const MessageTable* GrenadeThrower::messageTable() const {
    static const MessageTable table =
        MessageTable::of<GrenadeThrower>({{kThrowStuff, &GrenadeThrower::throwstuff}});
    return &table;
}

}  // namespace engine::weaponkit
