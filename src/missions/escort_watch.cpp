/*
 * Times how long the player stays too far from the escorted bus and fails the level when the limit
 * is reached. Each frame `onUpdate` asks `watching` whether the escort is on, measures the
 * distance, and either clears the count or adds to it; `LoseEscort` then ends things once.
 */
#include "missions/escort_watch.hpp"

#include "missions/level_manager.hpp"
#include "missions/levels_script.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/packages/carphysics/car_controller.hpp"
#include "platform/physics/rigidbody.hpp"
#include "session/game_manager.hpp"

namespace patrol {

bool EscortWatch::watching() const {
    if (lost || GameManager::Instance().isLost()) return false;
    const LevelManager* lm = LevelManager::Instance();
    // With no objectives left there is nothing to lose, so the watch ends.
    if (lm == nullptr || lm->Objectives <= 0) return false;
    const LevelsScript* script = LevelsScript::Instance();
    if (script == nullptr || script->currentMission != step) return false;
    // The bus is escorted only while it drives: before the instructions close it waits, and
    // once it has arrived the chase trigger has switched its driver off.
    const auto* driver = gameObject().getComponent<engine::carphysics::CarAIController>();
    return driver != nullptr && driver->enabled();
}

// Acts only on a change, so the countdown sound's object is not switched again each frame.
void EscortWatch::warn(bool on) {
    if (warning == on) return;
    warning = on;
    if (LevelManager* lm = LevelManager::Instance()) engine::setActive(lm->SFX_Elements.CoundDownSFX, on);
}

void EscortWatch::onUpdate() {
    if (!watching()) {
        behind = 0.0f;
        warn(false);
        return;
    }
    const LevelManager* lm = LevelManager::Instance();
    // The escort is the on-foot player while their object is out, else the vehicle.
    const engine::GameObject* player = lm->PlayerMain.get();
    const engine::GameObject* escort =
        player != nullptr && player->activeInHierarchy() ? player : lm->CurrentBike.get();
    // With nobody to measure, the count and the warning are held as they are.
    if (escort == nullptr) return;
    const engine::Vector3 a = escort->transform().position(), b = transform().position();
    // Height is ignored, so a bridge or slope does not count as distance. Offsets of 27 and 36
    // give 45, which is still within the default leash.
    const float flat = engine::Vector3{a.x - b.x, 0.0f, a.z - b.z}.magnitude();
    if (flat <= leash) {
        behind = 0.0f;
        warn(false);
        return;
    }
    warn(true);
    behind += engine::Time::deltaTime();
    if (behind >= leashTime) LoseEscort();
}

void EscortWatch::LoseEscort() {
    if (lost) return;
    // Set before anything else, so `watching` is false from here on and a second call returns
    // above.
    lost = true;
    warn(false);
    engine::Log::warning("EscortWatch: the escort fell behind the bus at " + gameObject().path() +
                         "; the bus is lost");
    if (auto* driver = gameObject().getComponent<engine::carphysics::CarAIController>())
        driver->setEnabled(false);
    if (auto* car = gameObject().getComponent<engine::carphysics::CarController>()) car->setEnabled(false);
    if (auto* body = gameObject().getComponent<engine::Rigidbody>()) body->setKinematic(true);
    // The lost status and the reason are both in place before `OnLevelCheck` is called.
    GameManager::Instance().GameStatus = GameManager::kLoose;
    if (LevelManager* lm = LevelManager::Instance()) {
        lm->ReportLoss(LossReason::BusLeftBehind);
        lm->OnLevelCheck();
    }
}

}  // namespace patrol
