#pragma once
// A tactical soldier's health: it answers "Damage", ignores it while the soldier is invincible or
// dead, tells the soldier's listeners, and alerts the soldier (and so its squad) to where the
// shot came from.
#include "platform/core/component.hpp"

namespace engine::enemyai {

class SoldierHealth final : public Behaviour {
public:
    float maxHealth = 100.0f;
    /// Current health; set to maxHealth when created.
    float health = 100.0f;

    bool isDead() const { return dead_; }
    bool isInvincible() const { return invincible_; }
    void setInvincible(bool on);

    /// The "Damage" message.
    void Damage(float amount);

    void onCreate() override;
    const MessageTable* messageTable() const override;

private:
    bool dead_ = false;
    bool invincible_ = false;
};

/// Marks a collider of a soldier's body as part of it; hits on it are hits on the soldier.
class HitBox final : public Behaviour {
public:
    /// The health this box belongs to (found above the box when not set).
    Ref<SoldierHealth> owner;

    SoldierHealth* health();
};

}  // namespace engine::enemyai
