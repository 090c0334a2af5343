/*
 * Builds a small scene for the player-mode switcher and offers helpers to drive it. The
 * constructor seeds the session, then wraps build() in one batch, which wires the same objects
 * into the level controller, the switcher and the rig's own pointers. Tests then place the player
 * at a car with standAt() or board the mode's vehicle with ride(), and read the outcome from those
 * pointers.
 */
#include "support/game/vehicle_rig.hpp"

namespace game_fixture {

VehicleRig::VehicleRig(VehicleRigOptions o) : opt(o) {
    seedSession(opt.mode, 1, 1);
    world.beginBatch();
    build();
    world.endBatch();
}

engine::GameObject& VehicleRig::cameraRig(const std::string& name, bool carCamera) {
    engine::GameObject& o = make(name);
    if (carCamera) o.addComponent<engine::carphysics::CarCamera>();
    return o;
}

void VehicleRig::build() {
    // Also sets switcher through its argument, so this has to run before anything below that uses
    // it.
    lm = &levelController(&switcher);
    patrol::LevelManager& m = *lm;

    // Modes count from 1 but the list from 0: mode 1 lands in modes[0]. Each pass pushes one
    // entry, so the order must stay.
    for (int mode = 1; mode <= patrol::kModeCount; ++mode) {
        auto& spawn = make("Spawn" + std::to_string(mode));
        spawn.transform().setPosition(kSpawn);
        spawn.transform().setEulerAngles(kSpawnAngles);
        patrol::Level_Data level;
        level.LevelObject = &make("Level" + std::to_string(mode), nullptr, false);
        level.SpawnPoint = &spawn.transform();
        patrol::Mode list;
        list.levelData.push_back(level);
        m.modes.push_back(std::move(list));
    }

    playerRig = &addPlayerRig(m, character, true, switcher);
    fpsControls = &make("FPSControls");
    switcher->FPSControls = fpsControls;
    map = &make("Minimap").addComponent<engine::Minimap>();
    switcher->map = map;

    vehicle = &make("Vehicle");
    // Spawn point, vehicle and street cars all differ in place and heading, so a pose taken from
    // the wrong object shows up in a comparison.
    vehicle->transform().setPosition({-40.0f, 0.0f, 15.0f});
    vehicle->transform().setEulerAngles({0.0f, 200.0f, 0.0f});
    body(*vehicle, false);
    m.Bike.emplace_back(vehicle);
    m.speedBoat.emplace_back(vehicle);
    m.Dogs.emplace_back(vehicle);
    m.CurrentBike = vehicle;  // jeep and heli mode keep the editor-set vehicle

    m.bikeCam = &cameraRig("BikeCam", opt.vehicleCarCamera);
    m.dogCam = &cameraRig("DogCam", opt.vehicleCarCamera);
    cityCam = &cameraRig("BoatCam", true);
    m.boatCam = cityCam;
    m.bikeControlls = &make("BikeControls", nullptr, false);
    m.dogControls = &make("DogControls", nullptr, false);
    carControls = &make("CarControls", nullptr, false);
    m.carControlls = carControls;
    // Jeep and heli mode: the switcher's editor-set rig, controls and vehicle.
    switcher->VehicalCamera = &cameraRig("JeepCam", opt.vehicleCarCamera);
    // The rig is created active, unlike the control sets, and has to be switched off by hand.
    switcher->VehicalCamera->setActive(false);
    switcher->VehicalControlls = &make("JeepControls", nullptr, false);
    switcher->currentVehical = vehicle;

    enterBtn = &countedButton("EnterVehicle", enterPresses, nullptr, false);
    m.convertToVehicalbtn = enterBtn;
    exitBtn = &make("ExitVehicle", nullptr, false);
    m.convertToFPSbtn = exitBtn;
    takeCarBtn = &make("TakeCityCar", nullptr, false);
    switcher->rccCarInbtn = takeCarBtn;
    leaveCarBtn = &make("LeaveCityCar", nullptr, false);
    switcher->rccCarOutBtn = leaveCarBtn;
    heliCutScene = &make("HeliHandOff", nullptr, false);
    m.heleCutScene = heliCutScene;

    for (int c = 0; c < 2; ++c) {
        copies[c] = &make("DrivableCopy" + std::to_string(c), nullptr, false);
        body(*copies[c], true);
        copies[c]->addComponent<engine::carphysics::CarController>();
        // The order matters: a street car's CarID is the index of its copy here, so the traffic
        // car with id 1 is driven as copies[1].
        switcher->rccCars.emplace_back(copies[c]);
    }
    trafficCar = &make("TrafficCar");
    trafficCar->transform().setPosition({60.0f, 0.5f, -20.0f});
    trafficCar->transform().setEulerAngles({0.0f, 75.0f, 0.0f});
    body(*trafficCar, true);
    trafficCar->addComponent<engine::traffic::CarID>().id = 1;
    drivableCar = &make("ParkedCar");
    drivableCar->transform().setPosition({-60.0f, 0.5f, 30.0f});
    drivableCar->transform().setEulerAngles({0.0f, 310.0f, 0.0f});
    body(*drivableCar, true);
    // The controller on the car itself is what makes standAt() mark it as drivable; the traffic
    // car has only an id.
    drivableCar->addComponent<engine::carphysics::CarController>();
}

// The wait follows GetIn in world time, so a test that wants to see the middle of the fade must
// call GetIn itself.
void VehicleRig::ride() {
    switcher->GetIn();
    world.runFor(1.1f);
}

// The flag is derived from the car, not passed in: true for drivableCar, which has a
// CarController, and false for trafficCar.
void VehicleRig::standAt(engine::GameObject& car) {
    lm->currentItsCar = &car.transform();
    lm->isRccCar = car.getComponent<engine::carphysics::CarController>() != nullptr;
}

// Gives null for a null rig, for a rig without the car camera (vehicleCarCamera off) and for a
// camera with no target, so a null result alone does not tell these apart.
engine::Transform* VehicleRig::cameraTarget(engine::GameObject* rig) {
    auto* cam = rig ? rig->getComponent<engine::carphysics::CarCamera>() : nullptr;
    return cam ? cam->playerCar.get() : nullptr;
}

}  // namespace game_fixture
