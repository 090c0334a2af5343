/*
 * Turns a melee message into a strike animation and a sweep, at once or after strikeDelay. The
 * sweep first collects one collider for each object in front, then sends damage to them in a
 * second loop, so receivers that destroy things cannot upset the search.
 */
#include "platform/packages/weaponkit/melee_weapon.hpp"

#include <algorithm>
#include <vector>

#include "platform/animation/animation.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/weaponkit/detail/hit_report.hpp"
#include "platform/packages/weaponkit/weapon_messages.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"

namespace engine::weaponkit {

void MeleeWeapon::melee() {
    if (auto* animation = gameObject().getComponent<Animation>();
        animation && animation->getClip(strikeClip)) {
        animation->play(strikeClip);
    }
    // Without a delay the blow lands before melee() returns.
    if (strikeDelay > 0.0f) {
        invoke(&MeleeWeapon::strikeNow, strikeDelay);
    } else {
        sweep();
    }
}

void MeleeWeapon::strikeNow() {
    sweep();
}

int MeleeWeapon::sweep() {
    ++strikes_;
    const Transform& t = transform();
    // With reach 1.8 and radius 0.6 the centre lies 1.2 ahead and the sphere's radius is 1.5, so
    // it spans from 0.3 behind to 2.7 ahead.
    const Vector3 centre = t.position() + t.forward() * (reach - radius);
    const auto colliders = world().service<PhysicsWorld>().overlapSphere(centre, radius + reach * 0.5f, mask,
                                                                         QueryTriggerInteraction::Ignore);
    std::vector<const GameObject*> struck;
    std::vector<Ref<Collider>> targets;
    for (Collider* c : colliders) {
        const GameObject* o = &c->gameObject();
        if (std::find(struck.begin(), struck.end(), o) != struck.end()) continue;
        // Only what lies in front: the sphere reaches a little behind the blade.
        if (Vector3::dot(o->transform().position() - t.position(), t.forward()) <= 0.0f) continue;
        struck.push_back(o);
        targets.emplace_back(c);
    }
    // Receivers may hide or destroy things; every target is reached through its Ref.
    int reached = 0;
    for (const Ref<Collider>& r : targets) {
        Collider* c = r.get();
        if (c == nullptr) continue;
        ++reached;
        // The overlap gives no contact point, so the collider's position is reported. The report
        // lasts for this one delivery.
        const ScopedHit report(world(), c->transform().position(), &gameObject());
        c->sendMessageUpwards(kDamage, damage);
    }
    return reached;
}

const MessageTable* MeleeWeapon::messageTable() const {
    static const MessageTable table = MessageTable::of<MeleeWeapon>({{kMelee, &MeleeWeapon::melee}});
    return &table;
}

}  // namespace engine::weaponkit
