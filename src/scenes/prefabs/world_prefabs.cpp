#include "scenes/prefabs/world_prefabs.hpp"

#include "content/model_table.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/navigation/nav_mesh_geometry.hpp"
#include "platform/navigation/nav_mesh_source.hpp"
#include "platform/packages/boat/boat_buoyancy.hpp"
#include "platform/packages/boat/boat_propeller.hpp"
#include "platform/packages/carphysics/car_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/wheel_collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "scenes/look/city_look.hpp"
#include "scenes/prefabs/layers.hpp"
#include "scenes/prefabs/mode_vehicle_prefabs.hpp"
#include "scenes/prefabs/sound_prefabs.hpp"
#include "vehicles/boat_wake.hpp"
#include "vehicles/kerb_bump.hpp"
#include "vehicles/police_lights.hpp"
#include "vehicles/set_biker.hpp"
#include "vehicles/water_interface.hpp"

namespace patrol::prefab {

namespace {
// Street tyres: a little more sideways grip than the package's plain ones, and a steer limit
// that keeps a bend within it (see CarController::maxCorneringAcceleration). Measured with the
// bike: a right turn at a junction at 40 km/h by steering alone, from a turn-in 6 to 14 m
// before the crossing's centre, with no tyre sliding more than 0.8 m/s sideways.
constexpr float kTyreGrip = 1.2f;
constexpr float kCorneringAcceleration = 9.5f;
// A speed boat: 1.2 t; the water takes 0.26 of its speed each second at its draft (half its
// hull's depth wet), so the propeller's 6.5 m/s^2 tops out at 25 m/s, 90 km/h, and a boat let
// go at 55 km/h is down to a drift within 10 s.
constexpr float kBoatMass = 1200.0f;
constexpr float kBoatWaterDrag = 0.52f;
constexpr float kBoatThrust = 6.5f;

}  // namespace

engine::GameObject& solidBox(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                             engine::Vector3 centre, engine::Vector3 size, int area, int layer) {
    auto& o = s.createObject(name, &parent);
    o.setLayer(layer);
    o.transform().setPosition(centre);
    o.addComponent<engine::BoxCollider>().setSize(size);
    o.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube, nullptr);
    auto& nav = o.addComponent<engine::NavMeshGeometry>();
    nav.shape = engine::NavMeshGeometry::Shape::Box;
    nav.size = size;
    nav.area = area;
    return o;
}

std::vector<float> CityLayout::streetLines() {
    std::vector<float> lines;
    for (int i = -kBlocksPerSide; i <= kBlocksPerSide; ++i)
        lines.push_back(static_cast<float>(i) * kBlockPitch);
    return lines;
}

engine::GameObject& city(engine::Scene& s) {
    using L = CityLayout;
    auto& root = s.createObject("City");
    const float groundSize = 2.0f * L::kHalfExtent + 40.0f;
    // The ground and the quay are what a drone lands on.
    solidBox(s, "Ground", root, {0, -0.5f, 0}, {groundSize, 1, groundSize}, engine::NavAreas::kWalkable,
             layers::kDefault)
        .setTag("Ground");
    // The quay between the city and the harbour.
    const float quayWidth = L::kWaterStartX - L::kHalfExtent - 20.0f;
    solidBox(s, "Quay", root, {L::kHalfExtent + 20.0f + quayWidth / 2, -0.5f, 0}, {quayWidth, 1, groundSize},
             engine::NavAreas::kWalkable, layers::kDefault)
        .setTag("Ground");
    const float waterWidth = L::kWaterEndX - L::kWaterStartX;
    auto& water =
        solidBox(s, "Water", root, {L::kWaterStartX + waterWidth / 2, -0.5f, 0},
                 {waterWidth, 1, 2 * groundSize}, engine::NavAreas::kWater, layers::kHarbourSurface);
    water.setTag("Water");
    // The harbour's bed, where what falls in comes to rest out of sight.
    auto& bed = s.createObject("HarbourFloor", &root);
    bed.transform().setPosition({L::kWaterStartX + waterWidth / 2, -L::kHarbourDepth - 0.5f, 0});
    bed.addComponent<engine::BoxCollider>().setSize({waterWidth, 1, 2 * groundSize});
    const float blockSize = L::kBlockPitch - L::kStreetWidth;
    int n = 0;
    for (int gx = -L::kBlocksPerSide; gx < L::kBlocksPerSide; ++gx) {
        for (int gz = -L::kBlocksPerSide; gz < L::kBlocksPerSide; ++gz) {
            const float cx = (static_cast<float>(gx) + 0.5f) * L::kBlockPitch;
            const float cz = (static_cast<float>(gz) + 0.5f) * L::kBlockPitch;
            const float height = 8.0f + static_cast<float>((gx * 7 + gz * 13 + 100) % 5) * 4.0f;
            auto& b =
                solidBox(s, "Block" + std::to_string(n++), root, {cx, height / 2, cz},
                         {blockSize, height, blockSize}, engine::NavAreas::kNotWalkable, layers::kDefault);
            b.setTag("Building");
        }
    }
    dressCity(s, root);
    return root;
}

engine::GameObject& sea(engine::Scene& s) {
    auto& root = s.createObject("Sea");
    solidBox(s, "SeaSurface", root, {0, -0.5f, 0}, {2000, 1, 2000}, engine::NavAreas::kWater, layers::kWater)
        .setTag("Water");
    dressSea(root);
    return root;
}

engine::GameObject& car(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                        engine::Vector3 pos, float yaw, float maxSpeedKmh) {
    auto& o = s.createObject(name, parent);
    o.setLayer(layers::kVehicle);
    o.transform().setPosition(pos);
    o.transform().setEulerAngles({0, yaw, 0});
    auto& body = o.addComponent<engine::BoxCollider>();
    body.setSize({1.8f, 0.8f, 4.2f});
    body.setCenter({0, 0.6f, 0});
    o.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube, nullptr);
    auto& rb = o.addComponent<engine::Rigidbody>();
    rb.setMass(1200.0f);
    rb.setCenterOfMass({0, 0.2f, 0});
    int i = 0;
    for (const engine::Vector3 p :
         {engine::Vector3{-0.8f, 0.45f, 1.4f}, engine::Vector3{0.8f, 0.45f, 1.4f},
          engine::Vector3{-0.8f, 0.45f, -1.4f}, engine::Vector3{0.8f, 0.45f, -1.4f}}) {
        auto& wheel = s.createObject("Wheel" + std::to_string(i++), &o);
        wheel.setLayer(layers::kVehicle);
        wheel.transform().setLocalPosition(p);
        wheel.addComponent<engine::WheelCollider>().sidewaysFriction.stiffness = kTyreGrip;
    }
    auto& controller = o.addComponent<engine::carphysics::CarController>();
    controller.maxSpeed = maxSpeedKmh;
    controller.maxCorneringAcceleration = kCorneringAcceleration;
    return o;
}

void kerbBumps(engine::GameObject& vehicle, float axle) {
    using L = CityLayout;
    auto& source = vehicle.addComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.spatial = true;
    source.setPitch(0.7f);  // the concrete knock, deeper: rubber on a kerb
    auto& kerb = vehicle.addComponent<KerbBump>();
    kerb.pitch = L::kBlockPitch;
    kerb.roadHalfWidth = L::kStreetWidth / 2 - 3.0f;  // 3 m pavements
    kerb.streetHalfWidth = L::kStreetWidth / 2;
    kerb.extent = L::kHalfExtent;
    kerb.axle = axle;
    kerb.source = &source;
    kerb.thump = engine::loadClip("impact_concrete");
}

engine::GameObject& bike(engine::Scene& s, const std::string& name, engine::GameObject* parent, int model) {
    auto& o = car(s, name, parent, {}, 0.0f, 140.0f);
    o.setTag("Bike");
    // The rider's seat carries the player's tag, as the jeep's cabin does: ridden into the
    // harbour, the rider goes in with the bike.
    cabin(s, o, {0, 1.0f, -0.2f}, {0.5f, 0.6f, 0.7f});
    dress(o, Look::Bike, model);
    // The rider is the officer the player chose, astride the seat.
    auto& seat = s.createObject("RiderSeat", &o);
    seat.transform().setLocalPosition({0, 0.92f, -0.32f});
    o.addComponent<SetBiker>().Biker = riders(s, seat, RiderPose::Bike);
    vehicleSounds(o, kBikeEngine);
    policeSiren(s, o);
    kerbBumps(o, 0.8f);
    o.setActive(false);
    return o;
}

engine::GameObject& boat(engine::Scene& s, const std::string& name, engine::GameObject* parent) {
    auto& o = s.createObject(name, parent);
    // It floats: through the harbour's surface, held up by the boat-physics package.
    o.setLayer(layers::kFloating);
    o.setTag("Bike");
    auto& hull = o.addComponent<engine::BoxCollider>();
    hull.setSize({2.2f, 1.2f, 6.8f});
    hull.setCenter({0, 0.2f, 0});  // keel 0.4 m under the water line, deck 0.8 m over it
    o.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube, nullptr);
    auto& rb = o.addComponent<engine::Rigidbody>();
    rb.setMass(kBoatMass);
    rb.setCenterOfMass({0, -0.1f, 0});
    rb.angularDrag = 0.5f;
    auto* surface = s.world().findObjectOfType<WaterInterface>();
    auto& floats = o.addComponent<engine::boat::BoatBuoyancy>();
    floats.floatPoints = {{-0.9f, -0.4f, -3.0f}, {0.9f, -0.4f, -3.0f}, {-0.8f, -0.4f, 0.0f},
                          {0.8f, -0.4f, 0.0f},   {-0.4f, -0.4f, 2.8f}, {0.4f, -0.4f, 2.8f}};
    // Half of each point's depth carries the boat: it floats with its water line at y = 0.
    floats.pointDepth = 0.8f;
    floats.buoyancy = kBoatMass * 9.81f * 2.0f;
    floats.heaveDamping = kBoatMass * 6.0f;
    floats.waterDrag = kBoatWaterDrag;
    floats.angularWaterDrag = 2.0f;
    floats.water = surface;
    auto& drive = o.addComponent<engine::boat::BoatPropeller>();
    drive.thrust = kBoatThrust;
    drive.water = surface;
    auto& lights = o.addComponent<PoliceLights>();
    auto& red = s.createObject("RedLamp", &o);
    red.transform().setLocalPosition({-0.4f, 1.4f, 0});
    auto& blue = s.createObject("BlueLamp", &o);
    blue.transform().setLocalPosition({0.4f, 1.4f, 0});
    lights.redLamp = &red;
    lights.blueLamp = &blue;
    dress(o, Look::SpeedBoat);
    // The foam trails the hull only while it makes way.
    auto& wake = s.createObject("Wake", &o);
    auto& foam = wake.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Quad, nullptr);
    foam.model = "speed_boat_wake";
    foam.castShadows = false;
    o.addComponent<BoatWake>().wake = &wake;
    // The pilot at the console, the character chosen in the menus.
    auto& seat = s.createObject("PilotSeat", &o);
    seat.transform().setLocalPosition({0, 1.25f, -0.6f});
    o.addComponent<SetBiker>().Biker = riders(s, seat);
    vehicleSounds(o, kBoatEngine);
    policeSiren(s, o);
    o.setActive(false);
    return o;
}

engine::GameObject& dog(engine::Scene& s, const std::string& name, engine::GameObject* parent) {
    auto& o = s.createObject(name, parent);
    o.setTag("Bike");
    o.setLayer(layers::kVehicle);
    auto& body = o.addComponent<engine::CapsuleCollider>();
    body.setRadius(0.4f);
    body.setHeight(1.2f);
    auto& rb = o.addComponent<engine::Rigidbody>();
    rb.setMass(30.0f);
    rb.setFreezeRotation(true);
    o.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Capsule, nullptr);
    dress(o, Look::PoliceDog);
    o.setActive(false);
    return o;
}

}  // namespace patrol::prefab
