#include "content/model_table.hpp"

#include <array>
#include <cctype>
#include <initializer_list>
#include <memory>

#include "combat/gun_arm_pose.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/traffic/traffic_spawner.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/light.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/model_spin.hpp"
#include "platform/render/particle_system.hpp"
#include "vehicles/police_lights.hpp"

namespace patrol::prefab {

namespace {

struct Entry {
    const char* model;
    engine::Vector3 offset;  // the model's origin in the object's space
    float wheelRadius;       // > 0: nodes called "Wheel..." roll
    bool rotors;             // nodes "RotorMain" and "RotorTail" turn
};

// The objects' origins: cars and bikes rest on their wheel colliders with the origin about at
// the ground; a boat's origin is on the water line; the targets' capsules are centred on their
// objects; the player's controller and the police dog (its body raised by its prefab) stand on
// their origins.
Entry entryOf(Look look) {
    switch (look) {
        case Look::Bike:
            return {"bike", {0, 0, 0}, 0.325f, false};
        case Look::SpeedBoat:
            return {"speed_boat", {0, 0, 0}, 0.0f, false};
        case Look::PoliceDog:
            return {"police_dog", {0, 0, 0}, 0.0f, false};
        case Look::PoliceCar:
            return {"police_car", {0, 0, 0}, 0.325f, false};
        case Look::CityCar:
            return {"city_car_1", {0, 0, 0}, 0.325f, false};
        case Look::GangCar:
            return {"gang_car", {0, 0, 0}, 0.325f, false};
        case Look::Bus:
            return {"bus", {0, 0, 0}, 0.5f, false};
        case Look::Jeep:
            return {"jeep", {0, 0, 0}, 0.4f, false};
        case Look::Helicopter:
            return {"helicopter", {0, 0, 0}, 0.0f, true};
        case Look::PoliceOfficer:
            return {"police_officer", {0, 0, 0}, 0.0f, false};
        case Look::GangMember:
            return {"gang_member", {0, -0.9f, 0}, 0.0f, false};
        case Look::Civilian:
            return {"civilian_1", {0, 0, 0}, 0.0f, false};
        case Look::Soldier:
            return {"soldier", {0, -0.9f, 0}, 0.0f, false};
    }
    return {"", {}, 0.0f, false};
}

std::shared_ptr<engine::Material> glow(const char* name, engine::Color c) {
    auto m = std::make_shared<engine::Material>(name, "Unlit");
    m->setColor(c);
    return m;
}

// A lit lamp the police lights switch: a glowing bead and the light it throws.
void lamp(engine::GameObject& o, engine::Color c) {
    o.transform().setLocalScale({0.22f, 0.14f, 0.22f});
    auto& bead = o.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Sphere, glow("PoliceLamp", c));
    bead.castShadows = false;
    auto& light = o.addComponent<engine::Light>();
    light.color = c;
    light.intensity = 0.9f;
    light.range = 6.0f;
    // After dark the flash also washes the road round the vehicle in its colour.
    auto& glowOnRoad = o.scene().createObject("RoadGlow", &o);
    glowOnRoad.transform().setLocalEulerAngles({90, 0, 0});  // straight down
    auto& wash = glowOnRoad.addComponent<engine::Light>();
    wash.color = c;
    wash.intensity = 3.0f;
    wash.range = 10.0f;
    wash.spotAngle = 150.0f;
    wash.nightOnly = true;
}

// After dark a vehicle lights the road ahead: one spot for both lamps, tipped down a little so
// its pool runs from a few metres ahead to about 25 m.
void headlight(engine::Scene& s, engine::GameObject& vehicle, engine::Vector3 at) {
    auto& o = s.createObject("Headlight", &vehicle);
    o.transform().setLocalPosition(at);
    o.transform().setLocalEulerAngles({8.0f, 0, 0});
    auto& light = o.addComponent<engine::Light>();
    light.color = {1.0f, 0.93f, 0.75f, 1.0f};
    light.intensity = 4.5f;
    light.range = 32.0f;
    light.spotAngle = 55.0f;
    light.nightOnly = true;
}

// Where each kind of vehicle has its headlamps (its front, at the lamps' height); none: no lamps.
bool headlightOf(Look look, engine::Vector3& at) {
    switch (look) {
        case Look::Bike:
            at = {0, 0.95f, 1.2f};
            return true;
        case Look::SpeedBoat:
            at = {0, 1.0f, 3.8f};
            return true;
        case Look::PoliceCar:
        case Look::CityCar:
        case Look::GangCar:
            at = {0, 0.7f, 2.3f};
            return true;
        case Look::Jeep:
            at = {0, 0.95f, 2.35f};
            return true;
        case Look::Bus:
            at = {0, 1.0f, 6.05f};
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string modelOf(Look look, int variant) {
    // Five bikes, five builds: the same wheels, seat and bar, each its own bodywork.
    if (look == Look::Bike) return "bike_" + std::to_string(variant % 5 + 1);
    if (look == Look::CityCar) return "city_car_" + std::to_string(variant % 4 + 1);
    if (look == Look::Civilian) return "civilian_" + std::to_string(variant % 3 + 1);
    return entryOf(look).model;
}

void dress(engine::GameObject& object, Look look, int variant) {
    const Entry e = entryOf(look);
    auto* renderer = object.getComponent<engine::MeshRenderer>();
    if (renderer == nullptr)
        renderer = &object.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube);
    renderer->model = modelOf(look, variant);
    renderer->modelOffset = e.offset;
    if (e.wheelRadius > 0.0f || e.rotors) {
        auto& spin = object.addComponent<engine::ModelSpin>();
        if (e.wheelRadius > 0.0f) spin.spins.push_back({"Wheel", {1, 0, 0}, e.wheelRadius, 0.0f});
        if (e.rotors) {
            spin.spins.push_back({"RotorMain", {0, 1, 0}, 0.0f, 1080.0f});
            spin.spins.push_back({"RotorTail", {1, 0, 0}, 0.0f, 1800.0f});
        }
    }
    if (look == Look::Helicopter) {
        // The model carries the tail and both rotors; the stand-in boxes the flight code turns
        // stay as they are but are no longer drawn twice.
        for (engine::Transform* t : object.transform().children()) {
            const std::string& n = t->gameObject().name();
            if (n != "TailBoom" && n != "MainRotor" && n != "TailRotor") continue;
            for (auto* r : t->gameObject().getComponentsInChildren<engine::MeshRenderer>(true))
                r->setEnabled(false);
        }
    }
    engine::Scene& s = object.scene();
    if (engine::Vector3 at; headlightOf(look, at)) headlight(s, object, at);
    if (auto* lights = object.getComponent<PoliceLights>()) {
        // The lamps sit where the model has its light bar: the boat's console, the jeep's roof,
        // the helicopter's belly.
        const engine::Vector3 at = look == Look::Jeep         ? engine::Vector3{0.3f, 2.02f, -0.2f}
                                   : look == Look::Helicopter ? engine::Vector3{0.3f, 0.55f, 1.0f}
                                                              : engine::Vector3{0.3f, 1.7f, -0.2f};
        if (auto* red = lights->redLamp.get()) {
            red->transform().setLocalPosition({-at.x, at.y, at.z});
            lamp(*red, {0.878f, 0.141f, 0.227f, 1.0f});
        }
        if (auto* blue = lights->blueLamp.get()) {
            blue->transform().setLocalPosition(at);
            lamp(*blue, {0.165f, 0.424f, 0.941f, 1.0f});
        }
    }
}

std::string gunModelOf(std::string_view kind, std::string_view name) {
    // By the weapon kit's kind first; a gun known only by its name (the shop's list) by the
    // word its name carries.
    struct Kind {
        std::string_view kind, word, model;
    };
    static constexpr Kind kKinds[] = {{"dual_pistol", "Pistol", "pistol"},
                                      {"shotgun", "Shotgun", "shotgun"},
                                      {"machine_gun", "Machine Gun", "machine_gun"},
                                      {"minigun", "Minigun", "minigun"},
                                      {"rocket_launcher", "Rocket", "rocket_launcher"}};
    for (const Kind& k : kKinds)
        if (kind == k.kind) return std::string(k.model);
    for (const Kind& k : kKinds)
        if (name.find(k.word) != std::string_view::npos) return std::string(k.model);
    return "rifle";
}

namespace {
// Hides the drawn shape of the named children, keeping the objects themselves.
void hideStandIns(engine::GameObject& root, std::initializer_list<std::string_view> names) {
    for (engine::Transform* t : root.transform().children()) {
        const std::string& n = t->gameObject().name();
        for (std::string_view name : names) {
            if (n != name) continue;
            for (auto* r : t->gameObject().getComponentsInChildren<engine::MeshRenderer>(true))
                r->setEnabled(false);
        }
    }
}

constexpr engine::Vector3 kGripInHand{-0.06f, 0.1f, -0.04f};
constexpr float kGunScale = 1.6f;

// A child that draws `model` at `size` times its own size. The child itself is small, so
// where the model cannot be loaded the cube drawn instead is no bigger than the thing was.
engine::MeshRenderer& modelChild(engine::GameObject& parent, const char* name, const std::string& model,
                                 engine::Vector3 at, float size, float fallback) {
    auto& o = parent.scene().createObject(name, &parent);
    o.setLayer(parent.layer());
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale({fallback, fallback, fallback});
    auto& renderer = o.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube);
    renderer.model = model;
    renderer.modelScale = engine::Vector3::one() * (size / fallback);
    return renderer;
}
}  // namespace

void dressGun(engine::GameObject& gun, const std::string& model, const engine::Transform* body) {
    hideStandIns(gun, {"Body", "Barrel", "Magazine", "LeftPistol"});
    // The grip sits in the officer's raised hand (see GunArmPose), a little in and up from
    // where the gun rests; a touch larger than life, so it reads on a phone.
    constexpr float kFallback = 0.12f;
    engine::MeshRenderer& right = modelChild(gun, "Model", model, kGripInHand, kGunScale, kFallback);
    for (engine::Transform* t : gun.transform().children())
        if (t->gameObject().name() == "LeftPistol") {
            // In the left hand: the right gun mirrored across the body, where the raised left
            // arm ends; without the body, where the stand-in was.
            engine::Vector3 at = t->localPosition() + kGripInHand;
            if (body != nullptr) {
                engine::Vector3 mirrored = body->inverseTransformPoint(right.transform().position());
                mirrored.x = -mirrored.x;
                at = gun.transform().inverseTransformPoint(body->transformPoint(mirrored));
            }
            modelChild(gun, "ModelLeft", model, at, kGunScale, kFallback);
            break;
        }
}

void dressGunHand(engine::GameObject& character, engine::weaponkit::RayFirer* aimRay,
                  engine::Transform* gunRig) {
    auto* pose = character.getComponent<GunArmPose>();
    if (pose == nullptr) pose = &character.addComponent<GunArmPose>();
    if (aimRay != nullptr) pose->aimRay = aimRay;
    if (gunRig != nullptr) pose->gunRig = gunRig;
}

void dressPickup(engine::GameObject& pickup, const std::string& model, float lift, float scale) {
    hideStandIns(pickup, {"Model"});
    engine::MeshRenderer& renderer = modelChild(pickup, "Look", model, {0, -lift, 0}, scale, 0.4f);
    // The generator names a model's root node after its file ("pickup_ammo": "PickupAmmo");
    // turning the root turns everything under it.
    std::string root;
    bool upper = true;
    for (const char c : model) {
        if (c == '_') {
            upper = true;
            continue;
        }
        root += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    renderer.gameObject().addComponent<engine::ModelSpin>().spins.push_back({root, {0, 1, 0}, 0.0f, 90.0f});
}

void dressCheckpoint(engine::GameObject& checkpoint, engine::GameObject& particle, bool finishLine) {
    engine::Scene& s = checkpoint.scene();
    const engine::Color yellow{1.0f, 0.824f, 0.247f, 1.0f};  // #FFD23F
    for (engine::Transform* child : particle.transform().children()) {
        if (auto* strip = child->gameObject().getComponent<engine::MeshRenderer>()) {
            strip->setSharedMaterial(glow(finishLine ? "FinishLine" : "CheckPointStrip",
                                          finishLine ? engine::Color{0.96f, 0.96f, 0.97f, 1.0f} : yellow));
            strip->castShadows = false;
        }
    }
    // A beam and a turning arrow high over the street, seen from blocks away.
    auto& beam = s.createObject("Beacon", &checkpoint);
    beam.transform().setLocalPosition({0, 6, 0});
    beam.transform().setLocalScale({1.6f, 6, 1.6f});
    auto& beamRenderer = beam.addComponent<engine::MeshRenderer>(
        engine::PrimitiveType::Cylinder, glow("CheckPointBeam", {yellow.r, yellow.g, yellow.b, 0.28f}));
    beamRenderer.castShadows = false;
    auto& arrow = s.createObject("Arrow", &checkpoint);
    arrow.transform().setLocalPosition({0, 8.5f, 0});
    arrow.transform().setLocalScale({1.4f, 1.4f, 1.4f});
    auto& arrowRenderer = arrow.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube);
    arrowRenderer.model = "checkpoint_arrow";
    arrowRenderer.castShadows = false;
    arrow.addComponent<engine::ModelSpin>().spins.push_back({"Arrow", {0, 1, 0}, 0.0f, 90.0f});
    if (auto* sparkles = particle.getComponent<engine::ParticleSystem>()) {
        sparkles->startColor =
            finishLine ? engine::Color{1, 1, 1, 0.9f} : engine::Color{1.0f, 0.86f, 0.35f, 0.9f};
        sparkles->startSpeed = 1.2f;
        sparkles->startLifetime = 1.6f;
        sparkles->startSize = 0.45f;
        sparkles->spreadAngle = 180.0f;
        sparkles->emissionRate = 14.0f;
    }
}

void dressGateMarker(engine::GameObject& marker) {
    if (auto* r = marker.getComponent<engine::MeshRenderer>()) {
        r->setSharedMaterial(glow("GateMarker", {1.0f, 0.824f, 0.247f, 0.45f}));
        r->castShadows = false;
    }
}

void dressRouteLine(engine::LineRenderer& line) {
    line.alignment = engine::LineRenderer::Alignment::Ground;
    line.startWidth = line.endWidth = 1.4f;
    line.startColor = {1.0f, 0.824f, 0.247f, 0.85f};  // the checkpoints' yellow
    line.endColor = {1.0f, 0.824f, 0.247f, 0.5f};
}

void dressTraffic(engine::traffic::TrafficSpawner& spawner) {
    // The package's own street car (a box body), with the model of the CarID it will get.
    const int layer = spawner.carLayer;
    const int models = spawner.idCount > 0 ? spawner.idCount : 4;
    spawner.carFactory = [layer, models](engine::World& world, int index) -> engine::GameObject& {
        engine::GameObject& car = world.createObject("TrafficCar" + std::to_string(index));
        car.setLayer(layer);
        auto& body = car.addComponent<engine::BoxCollider>();
        body.setSize({1.8f, 1.4f, 4.2f});
        body.setCenter({0.0f, 0.7f, 0.0f});
        dress(car, Look::CityCar, index % models);
        return car;
    };
}

}  // namespace patrol::prefab
