/*
 * Damage messages lower a soldier's health here, and every change is passed on to the listeners on
 * the same object. Each accepted hit alerts the soldier first, then informs the listeners, then
 * checks for death. Once the soldier is dead, further damage is ignored, so the death steps run
 * once.
 */
#include "platform/packages/enemyai/soldier_health.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/enemyai/soldier_listener.hpp"
#include "platform/packages/enemyai/tactical_soldier.hpp"
#include "platform/packages/weaponkit/detail/hit_report.hpp"
#include "platform/packages/weaponkit/weapon_messages.hpp"

namespace engine::enemyai {

void SoldierHealth::onCreate() {
    health = maxHealth;
}

void SoldierHealth::setInvincible(bool on) {
    // Setting the same value again returns early, so listeners hear of changes only.
    if (invincible_ == on) return;
    invincible_ = on;
    for (SoldierListener* l : gameObject().getComponents<SoldierListener>())
        l->onSoldierInvincibility(*this, on);
}

void SoldierHealth::Damage(float amount) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // amounts.
    if (dead_ || invincible_ || !(amount > 0.0f)) return;
    health = std::max(0.0f, health - amount);
    if (auto* soldier = gameObject().getComponent<TacticalSoldier>()) {
        const weaponkit::HitReport& hit = weaponkit::HitReport::of(world());
        if (const GameObject* shooter = hit.source.get()) {
            soldier->alert(shooter->transform().position());
        } else if (hit.point) {
            soldier->alert(*hit.point);
        } else if (const Transform* foe = soldier->target.get()) {
            soldier->alert(foe->position());  // an explosion: it looks for its enemy
        } else {
            soldier->alert(transform().position());
        }
    }
    for (SoldierListener* l : gameObject().getComponents<SoldierListener>()) l->onSoldierDamaged(*this);
    // Health is read after the listeners ran: one that restores some of it here prevents the
    // death.
    if (health > 0.0f) return;
    dead_ = true;
    if (auto* soldier = gameObject().getComponent<TacticalSoldier>()) soldier->die();
    for (SoldierListener* l : gameObject().getComponents<SoldierListener>()) l->onSoldierKilled(*this);
}

const MessageTable* SoldierHealth::messageTable() const {
    static const MessageTable table =
        MessageTable::of<SoldierHealth>({{weaponkit::kDamage, &SoldierHealth::Damage}});
    return &table;
}

SoldierHealth* HitBox::health() {
    // Looked up on first use and then kept; the result is null when no parent carries a health.
    if (!owner) owner = gameObject().getComponentInParent<SoldierHealth>();
    return owner.get();
}

}  // namespace engine::enemyai
