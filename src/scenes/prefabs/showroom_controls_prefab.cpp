#include "scenes/prefabs/showroom_controls_prefab.hpp"

#include "input/drag_mouse_orbit.hpp"
#include "input/rotate_on_swipe.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"

namespace patrol::prefab {

namespace {

// A swipe across the whole screen turns a model about once round at 60 frames a second.
constexpr float kSwipeTurn = 360.0f * 60.0f;

void turnsOnSwipe(engine::GameObject& model) {
    model.addComponent<RotateOnSwipe>().rotationSpeed = kSwipeTurn;
}

}  // namespace

void showroomControls(engine::GameObject& showroom) {
    engine::Scene& s = showroom.scene();
    // The stand's middle, a little above the floor; the camera orbits it from the front left,
    // where the showroom's view has always been.
    auto& centre = s.createObject("StandCentre", &showroom);
    centre.transform().setLocalPosition({0, 0.8f, 0});
    if (engine::Transform* camera = showroom.transform().find("GarageCamera")) {
        auto& orbit = camera->gameObject().addComponent<DragMouseOrbitForBike>();
        orbit.target = &centre.transform();
        orbit.xRot = 12.41f;
        orbit.yRot = 210.19f;
        orbit.distance = 6.515f;
    }
    for (const char* group : {"Bikes", "Dogs", "Characters", "Guns"}) {
        if (engine::Transform* t = showroom.transform().find(group)) turnsOnSwipe(t->gameObject());
    }
    // The boats lie in a row on the quay: each turns where it lies.
    if (engine::Transform* boats = showroom.transform().find("Boats")) {
        for (engine::Transform* boat : boats->children()) turnsOnSwipe(boat->gameObject());
    }
}

}  // namespace patrol::prefab
