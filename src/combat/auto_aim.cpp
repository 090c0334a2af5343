/*
 * Turns its object towards ObjectEnemy every frame, but chooses that enemy only in
 * Checkmindistance; code that changes EnemiesList or a Distance must call it again for the choice
 * to follow.
 */
#include "combat/auto_aim.hpp"

#include <algorithm>

#include "combat/set_auto_aim.hpp"
#include "platform/core/game_object.hpp"
#include "session/game_manager.hpp"
#include "session/game_mode.hpp"

namespace patrol {

namespace {
constexpr float kDogAimRaise = 2.0f;
constexpr float kAimRaise = 1.0f;
}  // namespace

void AutoAim::Checkmindistance() {
    // Enemies destroyed without leaving (their object went at once) drop out here.
    std::erase_if(EnemiesList, [](const engine::Ref<SetAutoAim>& e) { return e.get() == nullptr; });
    SetAutoAim* nearest = nullptr;
    for (const auto& ref : EnemiesList) {
        SetAutoAim* e = ref.get();
        // Distances 7, 4, 4 choose the second entry: the third is not strictly less.
        if (nearest == nullptr || e->Distance < nearest->Distance) nearest = e;
    }
    // An empty list clears the target, and onUpdate then leaves the rotation alone.
    ObjectEnemy = nearest != nullptr ? &nearest->gameObject() : nullptr;
}

void AutoAim::onStart() {
    Checkmindistance();
}

void AutoAim::onUpdate() {
    engine::GameObject* enemy = ObjectEnemy.get();
    if (enemy == nullptr) return;
    const float raise = GameManager::Instance().currentMode == kDogMode ? kDogAimRaise : kAimRaise;
    transform().lookAt(enemy->transform().position() + engine::Vector3{0.0f, raise, 0.0f});
}

}  // namespace patrol
