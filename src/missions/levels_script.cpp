// The mission script of a level. On its first frame it opens the first step (pages, optional
// intro cut-scene) and closes the pages again after CutsceneTime; each step counts down the
// children of its mission object, kills 2 s after they are reported and checkpoints at once;
// the last step reports victory to the level controller, or in free mode ends the mission.
//
// OnBus can run twice (the player closes the pages, then the intro closes them again), so every
// step of it only sets states; none of them toggles or counts.
#include "missions/levels_script.hpp"

#include <string>

#include "missions/level_manager.hpp"
#include "missions/path_line_drawer.hpp"
#include "missions/step_vehicles.hpp"
#include "platform/core/log.hpp"
#include "platform/core/singleton.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/carphysics/brake_zone.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/packages/carphysics/car_controller.hpp"
#include "platform/physics/rigidbody.hpp"
#include "services/custom_analytics.hpp"
#include "session/game_manager.hpp"

namespace patrol {

using engine::Log;

namespace {

constexpr float kIntroSettle = 0.01f;
constexpr float kLevel1Delay = 2.0f;
constexpr float kStoppingPointSpeed = 50.0f;

// The mission script of the running world's loaded content.
struct LevelsScriptSlot {
    engine::SceneSingleton<LevelsScript> instance;
};

LevelsScriptSlot* slot() {
    engine::World* world = engine::World::currentOrNull();
    return world != nullptr ? &world->service<LevelsScriptSlot>() : nullptr;
}

int mode() {
    return GameManager::Instance().currentMode;
}

}  // namespace

LevelsScript* LevelsScript::Instance() {
    LevelsScriptSlot* s = slot();
    if (s == nullptr) return nullptr;
    if (LevelsScript* cached = s->instance.cached()) return cached;
    // A disabled script is not the active one, even on an active object.
    for (LevelsScript* found : engine::World::current().findObjectsOfType<LevelsScript>()) {
        if (found->isActiveAndEnabled()) {
            s->instance.set(found);
            return found;
        }
    }
    return nullptr;
}

void LevelsScript::onEnable() {
    if (LevelsScriptSlot* s = slot()) s->instance.set(this);
}

void LevelsScript::onStart() {
    startRoutine(Intro());
}

void LevelsScript::onDisable() {
    LevelsScriptSlot* s = slot();
    if (s != nullptr && s->instance.cached() == this) s->instance.clear();
}

void LevelsScript::onDestroy() {
    onDisable();
}

engine::Routine LevelsScript::Intro() {
    if (isBusLevel) {
        if (engine::Transform* b = bus.get()) b->gameObject().setActive(true);
    }
    co_await wait(kIntroSettle);
    Initilize();
    co_await wait(CutsceneTime);
    Log::warning("Start");
    if (LevelManager* lm = LevelManager::Instance()) lm->HideInGameInstruction();
}

int LevelsScript::objectiveCountOf(int step) const {
    if (step < 0 || static_cast<size_t>(step) >= missionsDetail.size()) return 0;
    const engine::GameObject* mission = missionsDetail[static_cast<size_t>(step)].mission.get();
    return mission != nullptr ? mission->transform().childCount() : 0;
}

void LevelsScript::Initilize() {
    LevelManager* lm = LevelManager::Instance();
    if (lm == nullptr) {
        Log::error("LevelsScript on '" + gameObject().name() +
                   "': no level controller to open the level with");
        return;
    }
    if (static_cast<size_t>(currentMission) < missionsDetail.size() && currentMission >= 0) {
        lm->ShowInGameInstruction(missionsDetail[static_cast<size_t>(currentMission)].missionDiscription);
    } else {
        Log::error("LevelsScript on '" + gameObject().name() + "': no mission step " +
                   std::to_string(currentMission));
    }
    currentMissionObjectives = objectiveCountOf(currentMission);
    if (cutScene) {
        if (mergedCutScene) OnMission();
        engine::setActive(cutScene, true);
        engine::setActive(lm->bikeCam, false);
        engine::setActive(lm->boatCam, false);
        engine::setActive(lm->PlayerCam, false);
    } else {
        const int m = mode();
        if (m != kBoatMode && m != kDogMode) engine::setActive(lm->boatCam, false);
        if (m != kBikeMode && m != kFreeMode) engine::setActive(lm->bikeCam, false);
    }
    if (isOnlyChase) engine::setActive(lm->BikeOnOff, false);
}

void LevelsScript::InitForLevel1() {
    invoke(&LevelsScript::Initilize, kLevel1Delay);
}

void LevelsScript::OnBus() {
    LevelManager* lm = LevelManager::Instance();
    // The bus sets off when the first step's pages close. The pages of a later step close
    // through here too, but by then the escort is over and the bus stays where it stopped.
    if (isBusLevel && currentMission == 0) {
        if (engine::Transform* b = bus.get()) {
            engine::GameObject& car = b->gameObject();
            if (auto* driver = car.getComponentInChildren<engine::carphysics::CarAIController>(true)) {
                driver->setEnabled(true);
            }
            if (auto* controller = car.getComponentInChildren<engine::carphysics::CarController>(true)) {
                controller->setEnabled(true);
            }
            if (auto* body = car.getComponentInChildren<engine::Rigidbody>(true)) body->setKinematic(false);
        }
    }
    // A later step's cars set off once its pages have been read.
    if (currentMission >= 0 && currentMission < static_cast<int>(missionsDetail.size())) {
        if (engine::GameObject* step = missionsDetail[static_cast<size_t>(currentMission)].mission.get()) {
            if (auto* cars = step->getComponent<StepVehicles>()) cars->StartVehicles();
        }
    }
    if (lm == nullptr) return;
    // The route line starts at the vehicle and leads to the level's target.
    if (engine::GameObject* line = lm->pathLineDrawer.get()) {
        if (engine::GameObject* vehicle = lm->CurrentBike.get()) {
            line->transform().setPosition(vehicle->transform().position());
        }
        line->setActive(true);
        if (auto* drawer = line->getComponent<PathLineDrawer>()) drawer->destination = playerTarget;
    }
    if (!cutScene) return;
    if (!lm->IsEqipedMode) {
        const int m = mode();
        if (m == kBoatMode) engine::setActive(lm->boatCam, true);
        if (m == kBikeMode || m == kFreeMode) engine::setActive(lm->bikeCam, true);
    }
    if (!mergedCutScene) OnMission();
    engine::setActive(lm->PlayerCam, true);
    engine::setActive(cutScene, false);
    if (engine::GameObject* stop = stoppingPoint.get()) {
        if (auto* zone = stop->getComponent<engine::carphysics::BrakeZone>())
            zone->targetSpeed = kStoppingPointSpeed;
        stop->setActive(false);
        stop->setActive(true);
    }
    engine::setActive(Civilians, false);
    raiseCutSceneOver();
}

void LevelsScript::raiseCutSceneOver() {
    const auto listeners = cutSceneOver;  // a listener may unsubscribe while it runs
    for (const auto& listener : listeners) {
        if (listener) listener();
    }
}

void LevelsScript::OnMission() {
    if (currentMission < 0 || static_cast<size_t>(currentMission) >= missionsDetail.size()) return;
    engine::setActive(missionsDetail[static_cast<size_t>(currentMission)].mission, true);
}

// ---------------------------------------------------------------------------------------------
// Objectives.
void LevelsScript::EnemyKilled() {
    if (LevelManager* lm = LevelManager::Instance()) {
        lm->PlayEnemyKilledVoiceOver();
        lm->ShowBadgeOnEnemyKill();
    }
    startRoutine(CountKillLater());
}

engine::Routine LevelsScript::CountKillLater() {
    co_await wait(kKillDelay);
    OnMissionObjectiveComplete();
}

void LevelsScript::OnMissionObjectiveComplete() {
    currentMissionObjectives -= 1;
    if (currentMissionObjectives <= 0) OnMissionComplete();
}

void LevelsScript::NextObjectiveOn(bool /*isPolicePoint*/) {
    if (currentMissionObjectives > 1 && currentMission >= 0 &&
        static_cast<size_t>(currentMission) < missionsDetail.size()) {
        // The chain is driven in order: with n checkpoints and k left, the next is n - k + 1.
        if (engine::GameObject* mission = missionsDetail[static_cast<size_t>(currentMission)].mission.get()) {
            const int next = mission->transform().childCount() - currentMissionObjectives + 1;
            if (next >= 0 && next < mission->transform().childCount()) {
                mission->transform().child(next).gameObject().setActive(true);
            }
        }
    }
    currentMissionObjectives -= 1;
    if (currentMissionObjectives <= 0) OnMissionComplete();
}

bool LevelsScript::isOutOfTurn(const engine::GameObject& objective) const {
    const engine::Transform* parent = objective.transform().parent();
    if (parent == nullptr) return false;
    for (size_t k = 0; k < missionsDetail.size(); ++k) {
        const engine::GameObject* mission = missionsDetail[k].mission.get();
        if (mission == nullptr || &mission->transform() != parent) continue;
        if (static_cast<int>(k) != currentMission) return true;
        // With n checkpoints and k left, the next one has index n - k.
        return objective.transform().siblingIndex() != parent->childCount() - currentMissionObjectives;
    }
    return false;
}

void LevelsScript::OnMissionComplete() {
    if (static_cast<size_t>(currentMission) >= missionsDetail.size()) {
        // A late kill or checkpoint after the last step must not end the level a second time.
        Log::warning("LevelsScript on '" + gameObject().name() + "': every step is already done");
        return;
    }
    currentMission += 1;
    LevelManager* lm = LevelManager::Instance();
    if (static_cast<size_t>(currentMission) < missionsDetail.size()) {
        const MissionDetail& step = missionsDetail[static_cast<size_t>(currentMission)];
        if (lm != nullptr) lm->ShowInGameInstruction(step.missionDiscription);
        currentMissionObjectives = objectiveCountOf(currentMission);
        engine::setActive(step.mission, true);
        return;
    }
    if (lm == nullptr) {
        Log::error("LevelsScript on '" + gameObject().name() + "': no level controller to report the end to");
        return;
    }
    GameManager& gm = GameManager::Instance();
    if (gm.currentMode != kFreeMode) {
        lm->Objectives = 0;
        lm->OnLevelCheck();
        return;
    }
    CustomAnalytics::logDesignEvent("Free_Mode_Mission_Complete" + std::to_string(gm.FreeModeCount));
    gm.FreeModeCount += 1;
    engine::setActive(lm->FreeMode, true);
    lm->ShowInstructionForFreeMode();
    world().destroy(gameObject());
}

}  // namespace patrol
