/*
 * Ends a chase by distance: on each update the gap between the player and this car is measured,
 * and below Dis the car is frozen and the endless-mode controller told. Arm() reverses what
 * Catch() did and returns the car to its recorded pose, so the same car serves again in a later
 * round. The caught flag stops the measuring from a catch until the next Arm().
 */
#include "missions/endless_chase.hpp"

#include "missions/endless_mode.hpp"
#include "missions/level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/packages/carphysics/car_controller.hpp"
#include "platform/packages/minimap/minimap_item.hpp"
#include "platform/physics/rigidbody.hpp"

namespace patrol {

void EndlessChase::onUpdate() {
    if (caught) return;
    LevelManager* lm = LevelManager::Instance();
    if (lm == nullptr) return;
    // On foot the character counts; riding, the vehicle does.
    engine::GameObject* player = lm->PlayerMain.get();
    engine::GameObject* measured =
        player != nullptr && player->activeInHierarchy() ? player : lm->CurrentBike.get();
    if (measured == nullptr) return;
    if (engine::Vector3::distance(measured->transform().position(), transform().position()) < Dis) Catch();
}

void EndlessChase::Arm() {
    // The pose is stored on the first call alone; by a later call the car stands where it was
    // caught, which must not become its home.
    if (!homeKept_) {
        homeKept_ = true;
        homePosition_ = transform().position();
        homeRotation_ = transform().rotation();
    }
    caught = false;
    transform().setPosition(homePosition_);
    transform().setRotation(homeRotation_);
    if (auto* body = gameObject().getComponent<engine::Rigidbody>()) {
        // Catch() left the body kinematic; it has to move again, but without speed carried over
        // from the last chase.
        body->setKinematic(false);
        body->setVelocity({});
        body->setAngularVelocity({});
    }
    if (auto* car = gameObject().getComponent<engine::carphysics::CarController>()) car->setEnabled(true);
    if (auto* ai = gameObject().getComponent<engine::carphysics::CarAIController>()) {
        ai->resetRoute();
        ai->setEnabled(true);
    }
    if (auto* icon = gameObject().getComponent<engine::MinimapItem>()) icon->showItem();
}

void EndlessChase::Catch() {
    EndlessMode* endless = EndlessMode::instance();
    // Outside a running mission nothing is recorded, so caught stays false and the next update
    // tests again.
    if (endless == nullptr || !endless->running()) return;
    caught = true;
    if (auto* ai = gameObject().getComponent<engine::carphysics::CarAIController>()) ai->setEnabled(false);
    if (auto* car = gameObject().getComponent<engine::carphysics::CarController>()) car->setEnabled(false);
    if (auto* body = gameObject().getComponent<engine::Rigidbody>()) body->setKinematic(true);
    if (auto* icon = gameObject().getComponent<engine::MinimapItem>()) icon->hideItem();
    endless->ChaseComplete();
}

}  // namespace patrol
