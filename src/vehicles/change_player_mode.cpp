#include "vehicles/change_player_mode.hpp"

#include "missions/level_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/packages/carphysics/car_camera.hpp"
#include "platform/packages/fader/screen_fader.hpp"
#include "platform/packages/minimap/minimap.hpp"
#include "platform/packages/traffic/car_id.hpp"
#include "platform/physics/rigidbody.hpp"
#include "session/game_manager.hpp"

namespace patrol {

namespace {

// An empty reference is skipped, so callers can pass optional buttons, cameras and controls
// without checking them.
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->setActive(on);
}
// Read afresh on each call, so a routine that has waited sees the mode as it is then, not as it
// was when the switch began.
int mode() {
    return GameManager::Instance().currentMode;
}

// The vehicle camera of the package follows whichever car the rig is pointed at.
void pointCamera(const engine::Ref<engine::GameObject>& rig, const engine::Ref<engine::GameObject>& car) {
    engine::GameObject* r = rig.get();
    engine::GameObject* c = car.get();
    // With either end missing, the camera keeps its previous target.
    if (r == nullptr || c == nullptr) return;
    if (auto* cam = r->getComponentInChildren<engine::carphysics::CarCamera>(true))
        cam->setTarget(c->transform());
}

// Searches upward, so the body may sit on a parent of the vehicle. Null in gives null out, which
// lets callers pass on a failed lookup directly.
engine::Rigidbody* bodyOf(engine::GameObject* o) {
    return o ? o->getComponentInParent<engine::Rigidbody>() : nullptr;
}

void raise(engine::GameObject& o, float dy) {
    engine::Vector3 p = o.transform().position();
    p.y += dy;
    o.transform().setPosition(p);
}
}  // namespace

// A sequence still in its opening delay uses the items set here, because the routines read these
// fields only after that wait.
void ChangePlayerMode::SetItems(engine::Ref<engine::GameObject> camera,
                                engine::Ref<engine::GameObject> controls,
                                engine::Ref<engine::GameObject> vehical) {
    VehicalCamera = std::move(camera);
    VehicalControlls = std::move(controls);
    currentVehical = std::move(vehical);
}

// A null target leaves the minimap on whatever it was following.
void ChangePlayerMode::setMapTarget(engine::GameObject* target) {
    engine::Minimap* m = map.get();
    if (m != nullptr && target != nullptr) m->setTarget(*target);
}

// Hiding both directions at the start keeps the player from pressing them again mid-switch; the
// routine brings back the button for the next change at its end.
void ChangePlayerMode::hideButtons(bool keepCityCarButton) {
    if (LevelManager* lm = LevelManager::Instance()) {
        show(lm->convertToFPSbtn, false);
        show(lm->convertToVehicalbtn, false);
    }
    if (!keepCityCarButton) show(rccCarInbtn, false);
    show(rccCarOutBtn, false);
}

void ChangePlayerMode::setOnFoot(bool onFoot) {
    if (LevelManager* lm = LevelManager::Instance()) lm->IsEqipedMode = onFoot;
}

// --- The mode's own vehicle -------------------------------------------------------------------

void ChangePlayerMode::GetIn() {
    // In free mode the city car button stays as it was; in the other modes it goes with the rest.
    hideButtons(mode() == kFreeMode);
    setOnFoot(false);
    engine::ScreenFader::instance().fadeSequence(
        *this, kInCover, [this] { return In(); }, kInReveal);
}

engine::Routine ChangePlayerMode::In() {
    co_await wait(kSwitchDelay);
    LevelManager* lm = LevelManager::Instance();
    engine::GameObject* vehicle = currentVehical.get();
    engine::GameObject* character = lm ? lm->PlayerMain.get() : nullptr;
    if (vehicle == nullptr || character == nullptr) {
        engine::Log::error("ChangePlayerMode: no vehicle or player to get into the vehicle with");
        co_return;
    }
    show(VehicalCamera, true);
    pointCamera(VehicalCamera, currentVehical);
    show(FPSControls, false);
    engine::Rigidbody* body = bodyOf(vehicle);
    // A boat left moored where the officer got off stays there, in the water, and he is put
    // back aboard: brought to him it would land on the jetty or the quay he stands on. Any
    // other vehicle (and the boat at the start of a level) comes to the player, wherever it was.
    const bool moored =
        mode() == kBoatMode && vehicle->activeSelf() && body != nullptr && body->isKinematic();
    if (moored) {
        character->transform().setPosition(vehicle->transform().position() - engine::Vector3::up());
    } else {
        vehicle->transform().setPosition(character->transform().position() + engine::Vector3::up());
        vehicle->transform().setEulerAngles(character->transform().eulerAngles());
    }
    if (body != nullptr) {
        // Getting out of the boat holds it still; getting back in lets it go again.
        if (mode() == kBoatMode) body->setKinematic(false);
        if (!body->isKinematic()) {
            body->setVelocity({});
            body->setAngularVelocity({});
        }
    }
    setMapTarget(vehicle);
    if (engine::GameObject* rig = player.get()) {
        rig->transform().setParent(&vehicle->transform());
        rig->setActive(false);
    }
    show(FPSControls, false);
    vehicle->setActive(true);
    show(VehicalControlls, true);
    if (lm) show(lm->convertToFPSbtn, true);
}

void ChangePlayerMode::GetOut() {
    hideButtons(false);
    show(rccCarInbtn, false);
    setOnFoot(true);
    // Heli mode puts the cutscene and its longer wait in front of Out(), so it cannot use the
    // plain fade sequence.
    if (mode() == kHeliMode) {
        startRoutine(waitforcurtscene());
    } else {
        engine::ScreenFader::instance().fadeSequence(
            *this, kOutCover, [this] { return Out(); }, kOutReveal);
    }
}

// Awaiting Out() keeps everything in one routine: the swap begins 4.0 + 0.2 = 4.2 seconds after
// GetOut().
engine::Routine ChangePlayerMode::waitforcurtscene() {
    engine::ScreenFader& fader = engine::ScreenFader::instance();
    fader.fadeToColor(kOutCover);
    fader.fadeToClear(kOutReveal);
    if (LevelManager* lm = LevelManager::Instance()) show(lm->heleCutScene, true);
    co_await wait(kHeliHandOff);
    co_await Out();
}

engine::Routine ChangePlayerMode::Out() {
    co_await wait(kOutDelay);
    LevelManager* lm = LevelManager::Instance();
    engine::GameObject* character = lm ? lm->PlayerMain.get() : nullptr;
    engine::GameObject* vehicle = currentVehical.get();
    show(VehicalControlls, false);
    setMapTarget(character);
    show(VehicalCamera, false);
    engine::GameObject* rig = player.get();
    if (rig) rig->transform().setParent(nullptr);
    // The rig rides the dog five times its size. It is back to its own size before it wakes: a
    // collider takes its object's scale when it is switched on, and an officer woken at five times
    // his height would reach from the island's ground down into the sea round it.
    if (rig && mode() == kDogMode) {
        const engine::Vector3 riderAt = character ? character->transform().position() : engine::Vector3{};
        rig->transform().setLocalScale(engine::Vector3::one());
        if (character) character->transform().setPosition(riderAt);
    }
    if (mode() != kBoatMode && character && vehicle) {
        character->transform().setEulerAngles(vehicle->transform().eulerAngles());
    }
    // The boat is held still before the officer wakes over its deck: a hull still floating free
    // takes his landing as a push and rolls under him into the water.
    if (mode() == kBoatMode) {
        if (engine::Rigidbody* body = bodyOf(vehicle)) {
            body->setVelocity({});
            body->setAngularVelocity({});
            body->setKinematic(true);
        }
    }
    if (rig) {
        rig->setActive(true);
        raise(*rig, kDropHeight);
    }
    co_await wait(kSettleDelay);
    show(FPSControls, true);
    lm = LevelManager::Instance();
    character = lm ? lm->PlayerMain.get() : nullptr;
    vehicle = currentVehical.get();
    if (mode() == kDogMode && character) {
        // The dog stays where it stood, and the officer stands at its side, not inside it.
        if (engine::GameObject* dog = lm->CurrentBike.get())
            character->transform().setPosition(dog->transform().position() +
                                               dog->transform().right() * kBesideTheDog);
        character->transform().setLocalScale(engine::Vector3::one());
    }
    // The boat stays where it is, visible and still (held since the officer woke); the officer
    // keeps his own size: our boat is built at one unit a metre, as he is. The dog waits by him
    // (it takes no orders while he is on foot); every other vehicle is put away.
    if (mode() != kBoatMode && mode() != kDogMode && vehicle) vehicle->setActive(false);
    if (character) character->setActive(true);
    if (lm) show(lm->convertToVehicalbtn, true);
}

// --- City cars ----------------------------------------------------------------------------------

void ChangePlayerMode::inRccCar() {
    LevelManager* lm = LevelManager::Instance();
    engine::Transform* cityCar = lm ? lm->currentItsCar.get() : nullptr;
    if (cityCar == nullptr) {
        engine::Log::error("ChangePlayerMode: there is no city car next to the player");
        return;
    }
    // When isRccCar is set, the traffic car itself will be driven and needs no index; otherwise
    // its CarID selects the copy from rccCars.
    if (!lm->isRccCar) {
        // Check the car before anything changes, so a bad car never strands the player.
        const auto* carId = cityCar->gameObject().getComponent<engine::traffic::CarID>();
        // With three entries in rccCars, ids 0 to 2 pass, while -1 and 3 are refused. An empty
        // slot is refused as well.
        if (carId == nullptr || carId->id < 0 || carId->id >= static_cast<int>(rccCars.size()) ||
            !rccCars[static_cast<size_t>(carId->id)]) {
            engine::Log::error("ChangePlayerMode: the city car '" + cityCar->gameObject().name() +
                               "' has no drivable copy");
            return;
        }
        currentRccVehical = rccCars[static_cast<size_t>(carId->id)];
    }
    hideButtons(false);
    setOnFoot(false);
    // Both are noted now so the routine works on the car chosen at the press, even if
    // LevelManager's fields change during the delay.
    takenCar_ = &cityCar->gameObject();
    takenIsDrivable_ = lm->isRccCar;
    engine::ScreenFader::instance().fadeSequence(
        *this, kInCover, [this] { return CarPickFromCity(); }, kInReveal);
}

engine::Routine ChangePlayerMode::CarPickFromCity() {
    co_await wait(kSwitchDelay);
    engine::GameObject* cityCar = takenCar_.get();
    LevelManager* lm = LevelManager::Instance();
    if (cityCar == nullptr || lm == nullptr) {
        engine::Log::error("ChangePlayerMode: the city car went away before the player got in");
        co_return;
    }
    if (takenIsDrivable_) {
        currentRccVehical = cityCar;  // the traffic car itself is driven
    } else if (engine::GameObject* copy = currentRccVehical.get()) {
        // Kept off while it is moved to the traffic car's place, and woken only after that car is
        // hidden, so the two do not occupy one spot together.
        copy->setActive(false);
        copy->transform().setPosition(cityCar->transform().position() + engine::Vector3::up());
        copy->transform().setEulerAngles(cityCar->transform().eulerAngles());
    }
    engine::GameObject* car = currentRccVehical.get();
    if (car == nullptr) co_return;
    show(lm->boatCam, true);
    pointCamera(lm->boatCam, currentRccVehical);
    show(FPSControls, false);
    // Releases a car that DropCityCar() parked earlier.
    if (engine::Rigidbody* body = bodyOf(car)) body->setKinematic(false);
    setMapTarget(car);
    if (engine::GameObject* rig = player.get()) {
        rig->transform().setParent(&car->transform());
        rig->setActive(false);
    }
    show(FPSControls, false);
    // Hiding must come before showing: when the traffic car itself is driven, both names mean the
    // same object, and the reverse order would leave it switched off.
    cityCar->setActive(false);
    car->setActive(true);
    show(lm->carControlls, true);
    show(rccCarOutBtn, true);
}

void ChangePlayerMode::OutFromRcc() {
    hideButtons(false);
    setOnFoot(true);
    engine::ScreenFader::instance().fadeSequence(
        *this, kOutCover, [this] { return DropCityCar(); }, kOutReveal);
}

// Unlike Out(), this leaves the car active where it stopped and only freezes its body.
engine::Routine ChangePlayerMode::DropCityCar() {
    co_await wait(kOutDelay);
    LevelManager* lm = LevelManager::Instance();
    engine::GameObject* car = currentRccVehical.get();
    engine::GameObject* character = lm ? lm->PlayerMain.get() : nullptr;
    if (lm) {
        show(lm->carControlls, false);
        setMapTarget(character);
        show(lm->boatCam, false);
    }
    engine::GameObject* rig = player.get();
    if (rig) rig->transform().setParent(nullptr);
    // A car at (10, 0, 3) puts the character at (15, 0, 3), turned the same way as the car.
    if (car && character) {
        // Along world x, whichever way the car faces.
        character->transform().setPosition(car->transform().position() +
                                           engine::Vector3{kCityCarStepAside, 0, 0});
        character->transform().setEulerAngles(car->transform().eulerAngles());
    }
    if (rig) {
        rig->setActive(true);
        raise(*rig, kDropHeight);
    }
    co_await wait(kSettleDelay);
    show(FPSControls, true);
    // Read again after the wait; if the car has gone, bodyOf() returns null and the parking step
    // is skipped.
    car = currentRccVehical.get();
    if (engine::Rigidbody* body = bodyOf(car)) body->setKinematic(true);  // parked where it was left
    lm = LevelManager::Instance();
    if (lm) {
        if (engine::GameObject* c = lm->PlayerMain.get()) c->setActive(true);
        show(lm->convertToVehicalbtn, true);
    }
}

// --- Dog mode -----------------------------------------------------------------------------------

void ChangePlayerMode::onStart() {
    startRoutine(ScaleForDog());
}

engine::Routine ChangePlayerMode::ScaleForDog() {
    co_await wait(1.0f);
    // Tested after the wait, so a mode set during the first second still counts. Out() returns the
    // rig to scale 1.
    if (mode() == kDogMode) {
        if (engine::GameObject* rig = player.get()) rig->transform().setLocalScale({5, 5, 5});
    }
}

}  // namespace patrol
