#include "scenes/prefabs/drone_prefab.hpp"

#include <string>

#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text.hpp"
#include "scenes/prefabs/layers.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "vehicles/drone_camera.hpp"
#include "vehicles/drone_collision.hpp"
#include "vehicles/drone_movement.hpp"
#include "vehicles/drone_pilot.hpp"
#include "vehicles/drone_propelers.hpp"

namespace patrol::prefab {

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kMass = 1.5f;
constexpr float kMotor = 0.28f;  // the motors' distance from the middle, along x and z

GameObject& craft(engine::Scene& s, GameObject& area, GameObject& officerButton) {
    auto& o = s.createObject("Drone", &area);
    o.setLayer(layers::kVehicle);
    auto& body = o.addComponent<engine::Rigidbody>();
    body.setMass(kMass);
    body.drag = 0.5f;
    body.angularDrag = 4.0f;
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setSize({0.7f, 0.22f, 0.7f});
    box.setCenter({0, 0.11f, 0});
    o.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube).model = "drone";
    auto& hum = o.addComponent<engine::AudioSource>();
    hum.setClip(engine::loadClip("engine_drone"));
    hum.loop = true;
    hum.playOnAwake = true;
    o.addComponent<DroneMovement>();
    auto& props = o.addComponent<DronePropelers>();
    // Front left, front right, back right, back left (the package's order).
    const Vector3 motors[] = {{-kMotor, 0.18f, kMotor},
                              {kMotor, 0.18f, kMotor},
                              {kMotor, 0.18f, -kMotor},
                              {-kMotor, 0.18f, -kMotor}};
    for (int i = 0; i < 4; ++i) {
        auto& prop = s.createObject("Propeller" + std::to_string(i + 1), &o);
        prop.transform().setLocalPosition(motors[i]);
        prop.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube).model = "drone_propeller";
        props.propellers.emplace_back(&prop.transform());
    }
    o.addComponent<DroneCollision>().ConvertToRccCarBtn = &officerButton;
    o.setActive(false);
    return o;
}

// A HUD plate as the interface's style draws its buttons (this canvas is not styled with the
// HUD's): rounded, the main action police blue, the rest dark grey, a white word on it.
void styled(engine::Button& button, bool main) {
    GameObject& o = button.gameObject();
    if (auto* image = o.getComponent<engine::Image>()) {
        image->sprite = engine::makeSprite("ui_button");
        image->color = main ? engine::Color{0.118f, 0.310f, 0.627f, 1.0f}  // #1E4FA0
                            : engine::Color{0.17f, 0.20f, 0.25f, 0.92f};
    }
    for (engine::Transform* t : o.transform().children())
        if (auto* label = t->gameObject().getComponent<engine::Text>()) {
            label->color = engine::Color::white();
            label->fontSize = 40;
        }
}

}  // namespace

void drone(engine::Scene& s, GameObject& area) {
    auto& holder = s.createObject("DroneKit", &area);
    auto& pilot = holder.addComponent<DronePilot>();
    engine::Ref<DronePilot> ref(&pilot);

    // The HUD: the launch button on the on-foot HUD's right, and while flying a hint and the
    // Officer button, shown once the drone sits on the ground.
    auto& hud = s.createObject("DroneHud", &holder);
    hud.addComponent<engine::Canvas>().sortingOrder = 3;
    auto& launch = uiButton(s, "Drone", hud, {818, 225}, "Drone", [ref] {
        if (DronePilot* p = ref.get()) p->Launch();
    });
    styled(launch, false);
    launch.gameObject().setActive(false);
    auto& flight = s.createObject("Flight", &hud);
    flight.addComponent<engine::RectTransform>().sizeDelta = {1920, 1080};
    auto& plate = uiRect(s, "Hint", flight, {0, 390}, {800, 70});
    plate.addComponent<engine::Image>().color = {0.063f, 0.094f, 0.125f, 0.75f};  // #101820 at 75 %
    uiLabel(s, "Label", plate, {0, 0}, "Drone: land it to hand back to the officer").fontSize = 36;
    auto& back = uiButton(s, "Officer", flight, {818, -375}, "Officer", [ref] {
        if (DronePilot* p = ref.get()) p->Return();
    });
    styled(back, true);
    back.gameObject().setActive(false);
    flight.setActive(false);

    GameObject& copter = craft(s, area, back.gameObject());
    auto& cam = s.createObject("DroneCamera", &area);
    cam.setTag("MainCamera");
    cam.addComponent<engine::Camera>();
    cam.addComponent<engine::AudioListener>();
    // Close behind it: the drone is small, and the view must show what it flies round.
    auto& follow = cam.addComponent<DroneCamera>();
    follow.distance = 2.6f;
    follow.height = 0.9f;
    follow.followDamping = 15.0f;
    cam.setActive(false);

    pilot.drone = &copter;
    pilot.droneCamera = &cam;
    pilot.launchButton = &launch.gameObject();
    pilot.flightHud = &flight;
}

}  // namespace patrol::prefab
