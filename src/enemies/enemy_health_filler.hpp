#pragma once
// The floating health bar of a tactical soldier of the enemy-AI package: the same bar as the
// simple soldiers wear, set from the package's health component after every loss.
#include "enemies/floating_health_bar.hpp"
#include "platform/core/component.hpp"
#include "platform/packages/enemyai/soldier_listener.hpp"
#include "platform/ui/image.hpp"

namespace patrol {

class EnemyHealthFiller final : public engine::Behaviour, public engine::enemyai::SoldierListener {
public:
    static constexpr float kBarHeight = 2.12f;

    engine::Ref<engine::Image> healthFillHUD;
    engine::Ref<engine::GameObject> HealthCanves;

    /// Sets the bar from the soldier's health; hides it once the soldier has none left.
    void DamageHealthBar();
    float startingHp() const { return starting_HP; }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onSoldierDamaged(engine::enemyai::SoldierHealth& health) override;

private:
    FloatingHealthBar bar_;
    float starting_HP = 0.0f;
    float current_Hp = 0.0f;
};

}  // namespace patrol
