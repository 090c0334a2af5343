#include "missions/check_distance.hpp"

#include <vector>

#include "missions/level_manager.hpp"
#include "missions/levels_script.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/packages/carphysics/car_controller.hpp"
#include "platform/packages/fader/screen_fader.hpp"
#include "platform/packages/minimap/minimap_item.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/button.hpp"
#include "session/game_manager.hpp"

namespace patrol {

namespace {

constexpr int kLateExitLevel = 4;

/// The body of a vehicle: on its root object, or else the first one below it.
engine::Rigidbody* bodyOf(engine::GameObject& vehicle) {
    if (auto* body = vehicle.getComponent<engine::Rigidbody>()) return body;
    return vehicle.getComponentInChildren<engine::Rigidbody>(true);
}

bool playerOnFoot() {
    LevelManager* lm = LevelManager::Instance();
    return lm != nullptr && lm->IsEqipedMode;
}

}  // namespace

void CheckDistance::onStart() {
    if (LevelManager* lm = LevelManager::Instance()) {
        if (engine::GameObject* player = lm->PlayerMain.get()) Player = &player->transform();
        if (engine::GameObject* bike = lm->CurrentBike.get()) PlayerBike = &bike->transform();
    } else {
        engine::Log::error("CheckDistance at " + gameObject().path() +
                           ": no level controller to take the player from");
    }
    if (LevelsScript* script = LevelsScript::Instance()) {
        isBusLevel = script->isBusLevel;
        if (isBusLevel) bus = script->bus;
    }
}

void CheckDistance::onUpdate() {
    const engine::Vector3 here = transform().position();
    auto within = [&](const engine::Ref<engine::Transform>& what, float range) {
        const engine::Transform* t = what.get();
        return t != nullptr && engine::Vector3::distance(t->position(), here) < range;
    };
    // An escort ends when the bus arrives, whoever escorts it: a helicopter flying ahead to the
    // destination does not end it for the bus.
    if (isBusLevel) {
        if (within(bus, Dis)) ChaseComplete();
        return;
    }
    const bool onFoot = playerOnFoot();
    if (GameManager::Instance().currentMode == kHeliMode && !onFoot) {
        if (within(PlayerBike, Dis + kHeliExtraDistance)) ChaseComplete();
        return;
    }
    const engine::Transform* player = Player.get();
    const engine::Ref<engine::Transform>& measured =
        player != nullptr && player->gameObject().activeInHierarchy() ? Player : PlayerBike;
    if (within(measured, Dis)) ChaseComplete();
}

void CheckDistance::ChaseComplete() {
    engine::setActive(Point, false);
    if (isout) return;
    isout = true;
    if (!playerOnFoot() || !Gangsters) {
        startRoutine(CompleteChase());
        return;
    }
    // On foot in front of a gang: the switch happens behind a short black screen.
    engine::ScreenFader::instance().fadeSequence(
        *this, kFade, [this] { return CompleteChase(); }, kFade);
}

engine::Routine CheckDistance::CompleteChase() {
    co_await wait(kCompleteDelay);
    GameManager& session = GameManager::Instance();
    if (session.currentMode == kHeliMode) {
        if (LevelManager* lm = LevelManager::Instance()) engine::setActive(lm->heleCutScene, false);
    }

    const LevelsScript* script = LevelsScript::Instance();
    const bool pureChase = script != nullptr && script->isOnlyChase;
    if (LevelManager::Instance() != nullptr && !playerOnFoot() && !pureChase) {
        const bool lateExit = (session.currentMode == kBoatMode || session.currentMode == kDogMode) &&
                              session.CurrentLevel == kLateExitLevel;
        if (lateExit) co_await wait(kLateExitDelay);
        // The click action is fired as the level start fires the enter button: the HUD may be
        // closed to taps just now (instruction pages, victory banner), and a refused tap would
        // leave the player in the vehicle for good. Only a button hidden meanwhile (the player
        // got out by themselves) is left alone, since the switcher relies on it being shown.
        LevelManager* lm = LevelManager::Instance();
        engine::GameObject* exitButton = lm != nullptr ? lm->convertToFPSbtn.get() : nullptr;
        engine::Button* button = exitButton != nullptr ? exitButton->getComponent<engine::Button>() : nullptr;
        if (button != nullptr && exitButton->activeSelf() && !playerOnFoot()) {
            button->onClick.invoke();
        } else if (button == nullptr) {
            engine::Log::error("CheckDistance at " + gameObject().path() +
                               ": 'convertToFPSbtn' has no button to take the player out with");
        }
    }

    engine::setActive(Arrow, false);
    StopTarget();
    if (auto* icon = gameObject().getComponent<engine::MinimapItem>()) icon->removeItem();

    if (pureChase && isBusLevel) {
        Deliver();
    } else if (pureChase) {
        Arrest();
    } else if (engine::GameObject* gang = Gangsters.get()) {
        gang->setActive(true);
        for (engine::Transform* member : gang->transform().children()) member->gameObject().setActive(true);
    }
    engine::setActive(placeHolderObjects, false);
}

void CheckDistance::StopTarget() {
    engine::GameObject* target = &gameObject();
    if (isBusLevel) {
        engine::Transform* bussed = bus.get();
        target = bussed != nullptr ? &bussed->gameObject() : nullptr;
    }
    if (target == nullptr) return;
    if (auto* ai = target->getComponent<engine::carphysics::CarAIController>()) ai->setEnabled(false);
    if (auto* car = target->getComponent<engine::carphysics::CarController>()) car->setEnabled(false);
    if (auto* body = target->getComponent<engine::Rigidbody>()) body->setKinematic(true);
}

void CheckDistance::Arrest() {
    // The rest of the chase scene goes; a trigger at the scene root has no such group.
    if (engine::Transform* parent = transform().parent()) {
        std::vector<engine::GameObject*> siblings;
        for (engine::Transform* child : parent->children()) {
            if (child != &transform()) siblings.push_back(&child->gameObject());
        }
        for (engine::GameObject* sibling : siblings) world().destroy(*sibling);
    }
    if (LevelManager* lm = LevelManager::Instance()) {
        if (engine::GameObject* banner = lm->bustured.get()) banner->setActive(true);
    }
    if (engine::Transform* bike = PlayerBike.get()) {
        if (engine::Rigidbody* body = bodyOf(bike->gameObject())) body->setKinematic(true);
    }
    invoke(&CheckDistance::NextMission, kArrestTime);
}

void CheckDistance::Deliver() {
    // The bus has arrived: nobody is arrested, the step ends at once, the bus stays where it
    // stopped and the player keeps the vehicle.
    engine::Log::info("Escort: the bus is delivered at " + gameObject().path());
    NextMission();
}

void CheckDistance::NextMission() {
    if (LevelManager* lm = LevelManager::Instance()) engine::setActive(lm->bustured, false);
    if (engine::Transform* bike = PlayerBike.get()) {
        if (engine::Rigidbody* body = bodyOf(bike->gameObject())) body->setKinematic(false);
    }
    if (LevelsScript* script = LevelsScript::Instance()) script->OnMissionComplete();
    world().destroy(gameObject(), kRemoveDelay);
}

}  // namespace patrol
