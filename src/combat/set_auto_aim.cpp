/*
 * Keeps an enemy's entry in the shared AutoAim list in step with whether it can be aimed at. Each
 * update measures distance and viewport position; a change in the result adds or removes the entry
 * and then calls Checkmindistance on the list's owner. The isadd flag mirrors the membership, so
 * an enemy is never entered twice, and disabling the component also takes it out.
 */
#include "combat/set_auto_aim.hpp"

#include <algorithm>

#include "combat/auto_aim.hpp"
#include "missions/level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "session/game_manager.hpp"
#include "session/game_mode.hpp"

namespace patrol {

namespace {
constexpr float kDogAimDistance = 45.0f;
constexpr float kEdge = 0.05f;
constexpr float kFarEdge = 0.95f;

engine::Transform* playerTransform() {
    LevelManager* lm = LevelManager::Instance();
    engine::GameObject* player = lm != nullptr ? lm->PlayerMain.get() : nullptr;
    return player != nullptr ? &player->transform() : nullptr;
}
}  // namespace

bool SetAutoAim::inAimBand(const engine::Vector3& vp) {
    return vp.y > 0.0f && vp.y < 1.0f && vp.x > kEdge && vp.x < kFarEdge && vp.z > 0.0f;
}

void SetAutoAim::releaseOnDeath(engine::GameObject& enemy) {
    for (SetAutoAim* aim : enemy.getComponentsInChildren<SetAutoAim>(true)) aim->setEnabled(false);
}

void SetAutoAim::onStart() {
    target = playerTransform();
    autoAim = world().findObjectOfType<AutoAim>();
    if (GameManager::Instance().currentMode == kDogMode) AimDistance = kDogAimDistance;
}

void SetAutoAim::onUpdate() {
    if (!target) target = playerTransform();
    engine::Transform* player = target.get();
    // A missing AutoAim is looked up again, but only while the player object is active in the
    // scene.
    if (!autoAim) {
        if (player != nullptr && player->gameObject().activeInHierarchy())
            autoAim = world().findObjectOfType<AutoAim>();
        if (!autoAim) return;
    }
    if (player == nullptr) return;  // the player is gone (dead): nothing to measure from
    Distance = engine::Vector3::distance(player->position(), transform().position());
    engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) return;
    const engine::Vector3 vp = cam->worldToViewportPoint(transform().position());
    // Both tests must pass: an enemy exactly 20 away with a reach of 20 still counts, one at
    // viewport x 0.05 does not.
    const bool candidate = inAimBand(vp) && Distance <= AimDistance;
    AutoAim& aim = *autoAim.get();
    if (candidate && !isadd) {
        aim.EnemiesList.emplace_back(this);
        isadd = true;
        aim.Checkmindistance();
    } else if (!candidate && isadd) {
        std::erase_if(aim.EnemiesList, [this](const engine::Ref<SetAutoAim>& e) { return e.get() == this; });
        isadd = false;
        aim.Checkmindistance();
    }
}

void SetAutoAim::onDisable() {
    if (!isadd) return;
    // Cleared even when AutoAim is already gone, so the enemy can join again if it is re-enabled.
    isadd = false;
    if (AutoAim* aim = autoAim.get()) {
        std::erase_if(aim->EnemiesList, [this](const engine::Ref<SetAutoAim>& e) { return e.get() == this; });
        aim->Checkmindistance();
    }
}

}  // namespace patrol
