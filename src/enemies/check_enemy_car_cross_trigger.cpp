/*
 * Plays both halves of a chase gate with one class, told apart by isChild. On the gate, the enemy
 * car's entry disables the gate's box and shows the first child. On that child, the player or bike
 * enables the parent's box again, plays the level's trigger sound and hides the child, ready for
 * the next round.
 */
#include "enemies/check_enemy_car_cross_trigger.hpp"

#include "missions/check_distance.hpp"
#include "missions/level_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "session/game_manager.hpp"
#include "session/game_mode.hpp"

namespace patrol {

void CheckEnemyCarCrossTrigger::onStart() {
    if (!isChild) return;
    if (LevelManager* lm = LevelManager::Instance()) lm->setCheckPoint(transform());
    if (GameManager::Instance().currentMode == kDogMode) {
        if (auto* box = gameObject().getComponent<engine::BoxCollider>()) box->setSize({1, 2, 1});
    }
}

void CheckEnemyCarCrossTrigger::onTriggerEnter(engine::Collider& other) {
    if (isChild) {
        const std::string& tag = other.gameObject().tag();
        if (tag != "Player" && tag != "Bike") return;
        if (engine::Transform* parent = transform().parent()) {
            // The parent must be a gate itself, so a checkpoint placed under some other object
            // leaves that object's box alone.
            if (parent->gameObject().getComponent<CheckEnemyCarCrossTrigger>() != nullptr) {
                if (auto* box = parent->gameObject().getComponent<engine::BoxCollider>())
                    box->setEnabled(true);
            }
        }
        if (LevelManager* lm = LevelManager::Instance()) {
            if (engine::AudioSource* sound = lm->TrigerAudio.get()) sound->play();
        }
        gameObject().setActive(false);
        return;
    }
    // The search goes up the hierarchy, so a collider on a part of the car counts as the car.
    if (other.gameObject().getComponentInParent<CheckDistance>() == nullptr) return;
    if (auto* box = gameObject().getComponent<engine::BoxCollider>()) box->setEnabled(false);
    if (!transform().children().empty()) transform().children().front()->gameObject().setActive(true);
}

}  // namespace patrol
