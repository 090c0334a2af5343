#include "missions/check_point.hpp"

#include "missions/level_manager.hpp"
#include "missions/levels_script.hpp"
#include "missions/player_tags.hpp"
#include "platform/core/log.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/packages/carphysics/car_controller.hpp"
#include "platform/packages/minimap/minimap_item.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "session/game_manager.hpp"

namespace patrol {

using engine::carphysics::CarAIController;
using engine::carphysics::CarController;

void CheckPoint::onTriggerEnter(engine::Collider& other) {
    if (gameObject().compareTag(kFinishLineTag)) {
        if (CarController* car = enemyCarOf(other)) {
            LoseRace(*car);
            return;
        }
        // A finish line is open to the rival from the start of the race, whatever the player's
        // progress; the player reaches it only once the checkpoints before it are done.
        const LevelsScript* script = LevelsScript::Instance();
        if (script != nullptr && script->isOutOfTurn(gameObject())) return;
    }
    if (!other.gameObject().compareTag(isFPSPoint ? kOnFootTag : kVehicleTag)) return;
    // A jeep's or helicopter's cabin carries the player's tag too (the harbour takes the driver
    // with the vehicle), but driving or flying through a checkpoint meant for feet does not count.
    if (isFPSPoint) {
        const LevelManager* lm = LevelManager::Instance();
        if (lm != nullptr && !lm->IsEqipedMode) return;
    }
    Reached();
}

CarController* CheckPoint::enemyCarOf(engine::Collider& other) {
    if (other.gameObject().compareTag(kVehicleTag)) return nullptr;
    CarController* car = other.gameObject().getComponentInParent<CarController>();
    if (car == nullptr) return nullptr;
    // The player's vehicle, or a city car they drive, may run on the same car physics: the
    // player's rig rides inside it. Counting it as the rival would lose a race the player won.
    if (LevelManager* lm = LevelManager::Instance()) {
        const engine::Transform& carTransform = car->transform();
        if (engine::GameObject* bike = lm->CurrentBike.get();
            bike != nullptr && &bike->transform() == &carTransform)
            return nullptr;
        if (engine::GameObject* player = lm->PlayerMain.get();
            player != nullptr && player->transform().isChildOf(carTransform))
            return nullptr;
    }
    return car;
}

void CheckPoint::LoseRace(CarController& car) {
    car.setEnabled(false);
    if (auto* ai = car.gameObject().getComponent<CarAIController>()) ai->setEnabled(false);
    engine::Rigidbody* body = car.body();
    if (body == nullptr) body = car.gameObject().getComponentInParent<engine::Rigidbody>();
    if (body != nullptr) body->setKinematic(true);
    GameManager::Instance().GameStatus = GameManager::kLoose;
    if (LevelManager* lm = LevelManager::Instance()) {
        lm->ReportLoss(LossReason::RivalFinishedFirst);
        lm->OnLevelCheck();
    } else {
        engine::Log::error("CheckPoint: an enemy car won the race at " + gameObject().path() +
                           " but there is no level controller to end the level");
    }
}

void CheckPoint::Reached() {
    if (LevelsScript* script = LevelsScript::Instance()) script->NextObjectiveOn(isPoliceStationPoint);
    if (auto* icon = gameObject().getComponent<engine::MinimapItem>()) icon->removeItem();
    if (!isPoliceStationPoint) {
        gameObject().setActive(false);
        return;
    }
    for (engine::Collider* trigger : gameObject().getComponents<engine::Collider>()) {
        if (trigger->isTrigger()) trigger->setEnabled(false);
    }
    if (engine::GameObject* effect = Partical.get()) effect->setActive(false);
}

}  // namespace patrol
