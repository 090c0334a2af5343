/*
 * Runs the drone's launch and return as a pair of switches around one flag, flying_. Each frame
 * the launch button is matched to the launch conditions, and Launch tests them again before it
 * acts. Launch places the drone, wakes it with its camera and HUD, and has rest(true) quiet the
 * officer; Return undoes this through rest(false). The Ride button's state is kept between those
 * two calls, so they must alternate, which the flying_ checks ensure.
 */
#include "vehicles/drone_pilot.hpp"

#include "combat/playercontroller.hpp"
#include "combat/playerrotate.hpp"
#include "missions/level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "vehicles/change_player_mode.hpp"

namespace patrol {

namespace {
engine::GameObject* officer() {
    LevelManager* lm = LevelManager::Instance();
    return lm != nullptr ? lm->PlayerMain.get() : nullptr;
}

engine::GameObject* onFootControls() {
    LevelManager* lm = LevelManager::Instance();
    auto* cpm = lm != nullptr ? lm->gameObject().getComponent<ChangePlayerMode>() : nullptr;
    return cpm != nullptr ? cpm->FPSControls.get() : nullptr;
}

// On foot, standing in the city (not on a ladder), free to send the drone up.
bool readyToLaunch() {
    // ChangePlayerMode marks the player as on foot as soon as he starts getting out, but shows the
    // on-foot controls only near the end of that sequence. Requiring active controls therefore
    // blocks a launch in between. If no controls object is found, that test is passed.
    LevelManager* lm = LevelManager::Instance();
    engine::GameObject* man = officer();
    engine::GameObject* controls = onFootControls();
    if (lm == nullptr || !lm->IsEqipedMode || man == nullptr || !man->activeInHierarchy()) return false;
    if (const auto* pc = man->getComponent<playercontroller>(); pc != nullptr && pc->climbladder)
        return false;
    return controls == nullptr || controls->activeInHierarchy();
}
}  // namespace

void DronePilot::onUpdate() {
    // The button shows only when a launch can happen.
    if (engine::GameObject* button = launchButton.get()) {
        const bool show = !flying_ && readyToLaunch();
        if (button->activeSelf() != show) button->setActive(show);
    }
}

void DronePilot::Launch() {
    engine::GameObject* copter = drone.get();
    engine::GameObject* man = officer();
    if (flying_ || copter == nullptr || man == nullptr || !readyToLaunch()) return;
    flying_ = true;
    const engine::Transform& at = man->transform();
    // With the default offsets, an officer at (10, 0, 5) whose forward is (0, 0, 1) gets the drone
    // at (10, 0.6, 7).
    copter->transform().setPosition(at.position() + at.forward() * launchAhead +
                                    engine::Vector3{0, launchHeight, 0});
    // Only the heading is copied, so the drone starts level.
    copter->transform().setEulerAngles({0, at.eulerAngles().y, 0});
    if (auto* body = copter->getComponent<engine::Rigidbody>()) {
        body->setVelocity({});
        body->setAngularVelocity({});
    }
    copter->setActive(true);
    engine::setActive(droneCamera, true);
    rest(true);
    engine::setActive(flightHud, true);
    engine::setActive(launchButton, false);
    engine::Log::info("Drone: up");
}

void DronePilot::Return() {
    // A second call would run rest(false) again, turning the on-foot controls back on whatever the
    // player is doing by then.
    if (!flying_) return;
    flying_ = false;
    engine::setActive(drone, false);
    engine::setActive(droneCamera, false);
    engine::setActive(flightHud, false);
    rest(false);
    engine::Log::info("Drone: back with the officer");
}

// While the drone flies the officer stands: his camera is off, his stick and look rest.
void DronePilot::rest(bool resting) {
    LevelManager* lm = LevelManager::Instance();
    if (lm != nullptr) {
        engine::setActive(lm->PlayerCam, !resting);
        // No riding off while the drone is out: the Ride button comes back with the officer.
        if (resting) {
            // Remembered so that a Ride button hidden before launch stays hidden after the return.
            rideShown_ = lm->convertToVehicalbtn && lm->convertToVehicalbtn->activeSelf();
            engine::setActive(lm->convertToVehicalbtn, false);
        } else if (rideShown_) {
            engine::setActive(lm->convertToVehicalbtn, true);
        }
    }
    engine::setActive(onFootControls(), !resting);
    if (engine::GameObject* man = officer()) {
        if (auto* pc = man->getComponent<playercontroller>()) pc->respondstoInput = !resting;
        if (auto* look = man->getComponent<playerrotate>()) look->setEnabled(!resting);
    }
}

}  // namespace patrol
