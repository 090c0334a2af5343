/*
 * Builds the bar on creation, reads the starting health on the first frame, and afterwards redraws
 * only when the health component reports damage. The health component owns the figure; this one
 * keeps just the starting value as the divisor.
 */
#include "enemies/enemy_health_filler.hpp"

#include "platform/core/game_object.hpp"
#include "platform/packages/enemyai/soldier_health.hpp"

namespace patrol {

void EnemyHealthFiller::onCreate() {
    if (!enabled()) setEnabled(true);
    bar_ = FloatingHealthBar::attach(gameObject(), kBarHeight);
    healthFillHUD = bar_.fill;
    HealthCanves = bar_.canvas;
}

void EnemyHealthFiller::onStart() {
    if (const auto* health = gameObject().getComponent<engine::enemyai::SoldierHealth>()) {
        starting_HP = health->health;
    }
}

void EnemyHealthFiller::DamageHealthBar() {
    engine::Image* fill = healthFillHUD.get();
    if (fill == nullptr) return;
    // A missing health component counts as zero health, which empties and hides the bar.
    const auto* health = gameObject().getComponent<engine::enemyai::SoldierHealth>();
    current_Hp = health != nullptr ? health->health : 0.0f;
    // A soldier hit before its first frame has no starting health yet: its full health counts.
    if (!(starting_HP > 0.0f) && health != nullptr) starting_HP = health->maxHealth;
    // A soldier who started with 150 and has 75 left gets a fill of 0.5.
    const float share = starting_HP > 0.0f ? current_Hp / starting_HP : 0.0f;
    fill->setFillAmount(share);
    if (share <= 0.0f) engine::setActive(HealthCanves, false);
}

void EnemyHealthFiller::onUpdate() {
    if (healthFillHUD) bar_.faceCamera();
}

void EnemyHealthFiller::onSoldierDamaged(engine::enemyai::SoldierHealth&) {
    DamageHealthBar();
}

}  // namespace patrol
