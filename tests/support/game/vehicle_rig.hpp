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

    explicit VehicleRig(VehicleRigOptions o = {});

    static engine::Rigidbody& body(engine::GameObject& o, bool kinematic) { return addBody(o, kinematic); }
    engine::GameObject& cameraRig(const std::string& name, bool carCamera);

    void build();

    // --- Driving the scene ---------------------------------------------------------------------
    float fade() { return engine::ScreenFader::instance().alpha(); }
    /// Shows the four change buttons, as if a test could press any of them.
    void showAllButtons() {
        for (engine::GameObject* b : {enterBtn, exitBtn, takeCarBtn, leaveCarBtn}) b->setActive(true);
    }
    /// Gets into the mode's vehicle and waits until every fade (and dog mode's scaling) is over.
    void ride();
    /// Tells the level controller which city car the player stands at, as the trigger does.
    void standAt(engine::GameObject& car);
    engine::Transform* mapTarget() const { return map->target(); }
    static engine::Transform* cameraTarget(engine::GameObject* rig);
};

}  // namespace game_fixture
