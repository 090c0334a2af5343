/*
 * Turns this object and the gun's muzzle towards one chosen enemy. Checkmindistance makes the
 * choice and leaves it in ObjectEnemy; onUpdate only follows it, so a change in the list or the
 * distances counts after the next call.
 */
#include "combat/auto_aim.hpp"

#include <algorithm>

#include "combat/set_auto_aim.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/physics/collider.hpp"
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
        if (nearest == nullptr || e->Distance < nearest->Distance) nearest = e;
    }
    // An empty list clears the target, which sends the muzzle back to rest at the next update.
    ObjectEnemy = nearest != nullptr ? &nearest->gameObject() : nullptr;
}

void AutoAim::onStart() {
    Checkmindistance();
}

engine::Vector3 AutoAim::aimPointOf(const engine::GameObject& enemy) {
    // The body: a solid collider on the aim point's object, else on the object it belongs to.
    const engine::Transform* parent = enemy.transform().parent();
    const engine::GameObject* owner = parent != nullptr ? &parent->gameObject() : nullptr;
    for (const engine::GameObject* o : {&enemy, owner}) {
        if (o == nullptr) continue;
        for (const engine::Collider* c : o->getComponents<engine::Collider>()) {
            if (c->enabled() && !c->isTrigger()) return c->bounds().center;
        }
    }
    // With no solid collider on either object, the point is 2 above the enemy's position in dog
    // mode, 1 otherwise.
    const float raise = GameManager::Instance().currentMode == kDogMode ? kDogAimRaise : kAimRaise;
    return enemy.transform().position() + engine::Vector3{0.0f, raise, 0.0f};
}

void AutoAim::onUpdate() {
    engine::Transform* barrel = muzzle.get();
    // Rest is read once per muzzle, before it is first turned here; reading it every frame would
    // store the aimed rotation as rest.
    if (barrel != nullptr && restOf_.get() != barrel) {
        restOf_ = barrel;
        muzzleRest_ = barrel->localRotation();
    }
    engine::GameObject* enemy = ObjectEnemy.get();
    if (enemy == nullptr) {
        if (barrel != nullptr) barrel->setLocalRotation(muzzleRest_);
        return;
    }
    const engine::Vector3 at = aimPointOf(*enemy);
    transform().lookAt(at);
    // The barrel turns last, since turning this object would also swing a barrel parented under
    // it.
    if (barrel != nullptr) barrel->lookAt(at);
}

}  // namespace patrol
