/*
 * Builds the menu's street from scaled cubes and sets up a camera flight along it. The street, the
 * backdrop camera and the introduction are separate objects, so the same set serves both cameras.
 * Everything the flight needs hangs under one object: its camera, two hidden cars, a path of
 * way-points and a captions canvas. A table drives the path, each row giving a place, angles, a
 * wait and optionally a car to reveal. The cars must exist before the table, which points at them.
 */
#include "scenes/prefabs/intro_prefab.hpp"

#include <memory>

#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "presentation/cam_point_script.hpp"
#include "presentation/cut_scene_sript.hpp"
#include "presentation/start_cutscene.hpp"
#include "scenes/look/flat_paint.hpp"
#include "scenes/prefabs/menu_prefabs.hpp"

namespace patrol::prefab {

namespace {

// The size goes in as local scale, which children would inherit, so a box suits a leaf: group
// several under an unscaled holder, as the street and the cars do.
engine::GameObject& box(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                        engine::Vector3 pos, engine::Vector3 size, const engine::MaterialPtr& material) {
    auto& o = s.createObject(name, &parent);
    o.transform().setLocalPosition(pos);
    o.transform().setLocalScale(size);
    o.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube, material);
    return o;
}

// A street between two rows of buildings, on a pavement, in the look's colours.
engine::GameObject& menuSet(engine::Scene& s) {
    // Made without a parent, so switching the menus or the introduction on or off leaves the
    // street standing.
    auto& set = s.createObject("MenuSet");
    // Centred half its thickness down, the road has its top at 0; the pavements are centred on 0
    // and 0.2 thick, so they stand 0.1 above it as a kerb.
    box(s, "Road", set, {0, -0.05f, 0}, {14, 0.1f, 200}, paintOf("Asphalt", engine::Color::hex(0x3A3D42)));
    box(s, "PavementLeft", set, {-10, 0.0f, 0}, {6, 0.2f, 200},
        paintOf("Pavement", engine::Color::hex(0xA7A39C)));
    box(s, "PavementRight", set, {10, 0.0f, 0}, {6, 0.2f, 200},
        paintOf("Pavement", engine::Color::hex(0xA7A39C)));
    const unsigned facades[] = {0xC8B8A0, 0xB0A48E, 0x9AA6B0, 0xD6C9B5};
    for (int i = 0; i < 8; ++i) {
        const float z = -70.0f + 20.0f * static_cast<float>(i);
        // The remainder runs 0, 1, 2, 3 and repeats, giving heights 9, 15, 21 and 27; for i = 3,
        // 15 % 4 = 3 gives 27.
        const float h = 9.0f + 6.0f * static_cast<float>((i * 5) % 4);
        const auto facade = paintOf("Facade", engine::Color::hex(facades[i % 4]));
        box(s, "BuildingL" + std::to_string(i), set, {-20, h / 2, z}, {12, h, 16}, facade);
        // Six higher than its opposite number, so the centre rises by three to keep the base on
        // the ground.
        box(s, "BuildingR" + std::to_string(i), set, {20, h / 2 + 3, z}, {12, h + 6, 16}, facade);
    }
    for (int i = 0; i < 10; ++i) {
        // The underside rests at 0 and the top at 0.02, clear of the road's surface so the two
        // don't share a plane.
        box(s, "Marking" + std::to_string(i), set, {0, 0.01f, -90.0f + 20.0f * static_cast<float>(i)},
            {0.2f, 0.02f, 4}, paintOf("Marking", engine::Color::hex(0xE8E8E8)));
    }
    return set;
}

// A car of the look's sizes: body and cabin.
engine::GameObject& car(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                        engine::Vector3 pos, engine::Color body) {
    auto& o = s.createObject(name, &parent);
    o.transform().setLocalPosition(pos);
    box(s, "Body", o, {0, 0.55f, 0}, {1.8f, 0.7f, 4.5f}, paintOf("CarBody", body));
    // The cabin spans heights 0.85 to 1.45 and sinks 0.05 into the body, whose top is at 0.9,
    // leaving no gap.
    box(s, "Cabin", o, {0, 1.15f, -0.3f}, {1.6f, 0.6f, 2.2f},
        paintOf("CarCabin", engine::Color::hex(0x5B7690)));
    return o;
}

}  // namespace

void menuIntro(engine::Scene& s, engine::GameObject& allGame) {
    menuSet(s);

    // The backdrop camera belongs to the rest of the scene, so it comes on with the menus.
    auto& backdrop = s.createObject("Backdrop", &allGame);
    backdrop.setTag("MainCamera");
    backdrop.transform().setPosition({0, 7, -40});
    backdrop.transform().setEulerAngles({8, 0, 0});
    backdrop.addComponent<engine::Camera>();

    auto& intro = s.createObject("Intro");
    auto& start = intro.addComponent<StartCutscene>();
    start.AllGame = &allGame;
    start.CutSceneTime = 10.0f;

    auto& camera = s.createObject("Camera", &intro);
    camera.setTag("MainCamera");
    camera.transform().setPosition({0, 40, -90});
    camera.transform().setEulerAngles({30, 0, 0});
    camera.addComponent<engine::Camera>();

    // What the flight reveals: the patrol car, then the gang's car ahead of it.
    auto& cast = s.createObject("Cast", &intro);
    auto& patrolCar = car(s, "PatrolCar", cast, {2, 0, -30}, engine::Color::hex(0x1E4FA0));
    auto& gangCar = car(s, "GangCar", cast, {-2, 0, 20}, engine::Color::hex(0x7A1E2B));
    // Both cars start hidden; the way-points below carry the references that reveal them.
    patrolCar.setActive(false);
    gangCar.setActive(false);

    auto& path = s.createObject("Path", &intro);
    auto& flight = path.addComponent<CutSceneSript>();
    flight.cam = &camera.transform();
    struct Point {
        engine::Vector3 at;
        engine::Vector3 angles;
        float wait;
        engine::GameObject* reveal;
    };
    const Point points[] = {
        {{6, 4, -45}, {10, -10, 0}, 0.2f, &patrolCar},
        {{-4, 5, -5}, {15, 20, 0}, 0.2f, &gangCar},
        {{0, 9, -25}, {12, 0, 0}, 0.2f, nullptr},
    };
    for (size_t i = 0; i < std::size(points); ++i) {
        auto& p = s.createObject("Point" + std::to_string(i), &path);
        // The position is set in world space but the angles locally; they agree because neither
        // the path nor its parent is moved or turned.
        p.transform().setPosition(points[i].at);
        p.transform().setLocalEulerAngles(points[i].angles);
        auto& cp = p.addComponent<CAmPointScript>();
        cp.waitTime = points[i].wait;
        // This field carries the car to reveal, not the following way-point; the last row has none
        // and leaves it untouched.
        if (points[i].reveal != nullptr) cp.nextPoint = points[i].reveal;
        flight.camPoints.emplace_back(&cp);
    }

    auto& captions = s.createObject("Captions", &intro);
    captions.addComponent<engine::Canvas>().sortingOrder = 5;
    menuBox(s, "Strip", captions, {0, -430}, {1920, 160});
    menuText(s, "Line", captions, {0, -430}, "Gangs run the harbour streets. The city needs a new officer.",
             40, {1700, 80});
    menuButton(s, "Skip", captions, {800, 460}, "Skip", ButtonRole::Other,
               on(start, [](StartCutscene& c) { c.Skip(); }), {240, 90});
}

}  // namespace patrol::prefab
