#pragma once
// What a soldier's health tells the game: components on the soldier's object that implement this
// are told after every loss of health and once at death. The game hooks its health bars, kill
// reports, pickups and death effects in this way; the package knows nothing of them.
namespace engine::enemyai {

class SoldierHealth;

class SoldierListener {
public:
    virtual ~SoldierListener() = default;
    /// After health was lost (the new value is in `health`).
    virtual void onSoldierDamaged(SoldierHealth& /*health*/) {}
    /// Once, when health reached 0.
    virtual void onSoldierKilled(SoldierHealth& /*health*/) {}
    /// When the soldier becomes invincible or stops being so.
    virtual void onSoldierInvincibility(SoldierHealth& /*health*/, bool /*invincible*/) {}
};

}  // namespace engine::enemyai
