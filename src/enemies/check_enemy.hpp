#pragma once
// The crosshair check: every frame the line under the crosshair is probed. Over an enemy (a
// tactical soldier's hit box whose health carries a health bar, or a simple soldier) the
// crosshair turns `onEnemyColor` and zooms, and with auto-fire on ("IsAutoFire" = 1) the guns
// are asked to fire; over anything else it is `normalColor` and the request is dropped; over
// nothing (the sky) the request keeps its value. Trigger volumes are looked through.
#include "platform/animation/animator.hpp"
#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"
#include "platform/math/color.hpp"
#include "platform/ui/image.hpp"

namespace patrol {

class CheckEnemy final : public engine::Behaviour {
public:
    engine::Ref<engine::Image> crossHire;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Transform> start;
    engine::Ref<engine::Transform> end;
    engine::Color onEnemyColor{1.0f, 0.15f, 0.1f, 1.0f};
    engine::Color normalColor{1.0f, 1.0f, 1.0f, 0.9f};

    /// Whether the last probe met an enemy.
    bool onEnemy() const { return onEnemy_; }

    void onStart() override;
    void onUpdate() override;

private:
    void show(bool enemy);
    bool onEnemy_ = false;
};

}  // namespace patrol
