#pragma once
// The smallest gameplay scene the player-mode switcher runs in: a level controller with one
// empty level per mode, the on-foot rig with its character, one vehicle shared by every mode's
// pool (and set as the editor-set vehicle of jeep and heli mode), camera rigs, control sets,
// the four change buttons, a minimap, two drivable copies of city cars and two traffic cars: one
// that only has a copy and one that is drivable itself. The scene is built in one batch, so
// every field is set before the controller wakes. The enter button counts its presses instead
// of calling GetIn, so a test decides when the player gets in.
#include <functional>
#include <string>

#include "platform/packages/carphysics/car_camera.hpp"
#include "platform/packages/carphysics/car_controller.hpp"
#include "platform/packages/fader/screen_fader.hpp"
#include "platform/packages/minimap/minimap.hpp"
#include "platform/packages/traffic/car_id.hpp"
#include "support/game/game_fixture.hpp"

namespace game_fixture {

struct VehicleRigOptions {
    int mode = 1;
    /// Whether the own vehicle's camera rig carries the car-physics camera (the city-car rig
    /// always does).
    bool vehicleCarCamera = true;
};

struct VehicleRig : GameWorld {
    /// Where every mode's level spawns the player, and facing where.
    static inline const engine::Vector3 kSpawn{3.0f, 0.0f, 7.0f};
    static inline const engine::Vector3 kSpawnAngles{0.0f, 30.0f, 0.0f};

    VehicleRigOptions opt;

    patrol::LevelManager* lm = nullptr;
    patrol::ChangePlayerMode* switcher = nullptr;
    engine::Minimap* map = nullptr;
    engine::GameObject* playerRig = nullptr;
    engine::GameObject* character = nullptr;
    engine::GameObject* vehicle = nullptr;
    engine::GameObject* fpsControls = nullptr;
    engine::GameObject* enterBtn = nullptr;
    engine::GameObject* exitBtn = nullptr;
    engine::GameObject* takeCarBtn = nullptr;
    engine::GameObject* leaveCarBtn = nullptr;
    engine::GameObject* heliCutScene = nullptr;
    engine::GameObject* cityCam = nullptr;  // the level controller's boatCam
    engine::GameObject* carControls = nullptr;
    /// Drivable copies, rccCars[0] and rccCars[1]; inactive until taken.
    engine::GameObject* copies[2] = {nullptr, nullptr};
    /// A street car with CarID 1: driven through its copy.
    engine::GameObject* trafficCar = nullptr;
    /// A street car that carries the car controller: driven itself.
    engine::GameObject* drivableCar = nullptr;
    int enterPresses = 0;

    explicit VehicleRig(VehicleRigOptions o = {}) : opt(o) {
        seedSession(opt.mode, 1, 1);
        world.beginBatch();
        build();
        world.endBatch();
    }

    static engine::Rigidbody& body(engine::GameObject& o, bool kinematic) { return addBody(o, kinematic); }
    engine::GameObject& cameraRig(const std::string& name, bool carCamera) {
        engine::GameObject& o = make(name);
        if (carCamera) o.addComponent<engine::carphysics::CarCamera>();
        return o;
    }

    void build() {
        lm = &levelController(&switcher);
        patrol::LevelManager& m = *lm;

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
        drivableCar->addComponent<engine::carphysics::CarController>();
    }

    // --- Driving the scene ---------------------------------------------------------------------
    float fade() { return engine::ScreenFader::instance().alpha(); }
    /// Shows the four change buttons, as if a test could press any of them.
    void showAllButtons() {
        for (engine::GameObject* b : {enterBtn, exitBtn, takeCarBtn, leaveCarBtn}) b->setActive(true);
    }
    /// Gets into the mode's vehicle and waits until every fade (and dog mode's scaling) is over.
    void ride() {
        switcher->GetIn();
        world.runFor(1.1f);
    }
    /// Tells the level controller which city car the player stands at, as the trigger does.
    void standAt(engine::GameObject& car) {
        lm->currentItsCar = &car.transform();
        lm->isRccCar = car.getComponent<engine::carphysics::CarController>() != nullptr;
    }
    engine::Transform* mapTarget() const { return map->target(); }
    static engine::Transform* cameraTarget(engine::GameObject* rig) {
        auto* cam = rig ? rig->getComponent<engine::carphysics::CarCamera>() : nullptr;
        return cam ? cam->playerCar.get() : nullptr;
    }
};

}  // namespace game_fixture
