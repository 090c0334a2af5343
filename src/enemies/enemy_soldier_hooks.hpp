#pragma once
// What a tactical soldier's death and invincibility mean to the game. On the soldier's object
// beside the package's health: at death it reports the kill to the level's mission script, drops
// the soldier's pickup and starts its death blink (when the soldier has a spawner or a cloak);
// invincibility changes swap the cloak's look.
#include "platform/core/component.hpp"
#include "platform/packages/enemyai/soldier_listener.hpp"

namespace patrol {

class EnemySoldierHooks final : public engine::Behaviour, public engine::enemyai::SoldierListener {
public:
    /// Kills this soldier reported (0 or 1).
    int killsReported() const { return kills_; }

    void onStart() override;
    void onSoldierKilled(engine::enemyai::SoldierHealth& health) override;
    void onSoldierInvincibility(engine::enemyai::SoldierHealth& health, bool invincible) override;

private:
    int kills_ = 0;
};

}  // namespace patrol
