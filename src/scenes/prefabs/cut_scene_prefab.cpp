#include "scenes/prefabs/cut_scene_prefab.hpp"

#include <cmath>
#include <limits>

#include "content/model_table.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/playable_director.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/transform.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "presentation/cam_point_script.hpp"
#include "presentation/cut_scene_captions.hpp"
#include "presentation/cut_scene_sript.hpp"
#include "presentation/cutsene_civilian_script.hpp"
#include "presentation/time_line_speed_set.hpp"
#include "scenes/prefabs/layers.hpp"
#include "scenes/prefabs/sound_prefabs.hpp"
#include "scenes/prefabs/world_prefabs.hpp"
#include "vehicles/camera_movement.hpp"
#include "vehicles/gangstaer_atv_animation.hpp"

namespace patrol::prefab {

namespace {
using engine::Vector3;

constexpr double kForever = std::numeric_limits<double>::infinity();
constexpr float kDegToRad = 0.0174532925f;
// The crossing, in the spawn's frame: ahead along the street, in the far lane, clear of the
// player's vehicle at the spawn.
constexpr float kCrossingAhead = 28.0f;
constexpr float kFarLane = -5.0f;
constexpr float kCarStartAhead = 42.0f;
constexpr float kCarStopAhead = 10.0f;
constexpr float kCarSpeedKmh = 45.0f;
constexpr float kCivilianMass = 70.0f;
constexpr float kCivilianHeight = 1.8f;

// The spawn's frame: a point `ahead` along its heading, `side` to its right, `up` above it.
struct Frame {
    Vector3 origin;
    Vector3 forward;
    Vector3 right;
    Vector3 at(float ahead, float side, float up) const {
        return origin + forward * ahead + right * side + Vector3{0, up, 0};
    }
};

Frame frameOf(const LevelDescription& level) {
    const float yaw = level.spawnYaw * kDegToRad;
    const Vector3 forward{std::sin(yaw), 0, std::cos(yaw)};
    return {level.spawnPosition, forward, {forward.z, 0, -forward.x}};
}

engine::AnimationCurve eased(std::initializer_list<std::pair<float, float>> keys) {
    std::vector<engine::CurveKey> k;
    for (auto [t, v] : keys) k.push_back({t, v, 0.0f, 0.0f});
    return engine::AnimationCurve(std::move(k));
}

// Thrown over backwards: the body tips onto its back, arms flung up, and stays down.
engine::AnimationClipPtr knockedDownClip() {
    auto c = engine::makeAnimationClip("Dead", 0.9f, engine::WrapMode::ClampForever);
    auto& body = c->track("Model");
    body.rotation[0] = eased({{0.0f, 0.0f}, {0.5f, -90.0f}, {0.6f, -84.0f}, {0.7f, -90.0f}});
    body.position[1] = eased({{0.0f, 0.0f}, {0.5f, 0.15f}});
    c->track("Model", "ArmL").rotation[0] = eased({{0.0f, 0.0f}, {0.4f, -160.0f}});
    c->track("Model", "ArmR").rotation[0] = eased({{0.0f, 0.0f}, {0.45f, -150.0f}});
    c->track("Model", "LegL").rotation[0] = eased({{0.0f, 0.0f}, {0.3f, -25.0f}, {0.7f, -8.0f}});
    c->track("Model", "Head").rotation[0] = eased({{0.0f, 0.0f}, {0.5f, 15.0f}});
    return c;
}

// Out in the lane, waving the car down: the right arm up, swinging over his head.
engine::AnimationClipPtr wavingClip() {
    auto c = engine::makeAnimationClip("Wave", 1.0f, engine::WrapMode::Loop);
    c->track("Model", "ArmR").rotation[0] = eased({{0.0f, -150.0f}, {1.0f, -150.0f}});
    c->track("Model", "ArmR").rotation[2] = eased({{0.0f, 20.0f}, {0.5f, -15.0f}, {1.0f, 20.0f}});
    c->track("Model", "Head").rotation[0] = eased({{0.0f, -5.0f}, {1.0f, -5.0f}});
    return c;
}

// The man out in the far lane: a floating trigger body until a car runs him down.
engine::GameObject& civilian(engine::Scene& s, engine::GameObject& parent, const Frame& f) {
    auto& o = s.createObject("Civilian", &parent);
    o.setLayer(layers::kDefault);
    o.transform().setPosition(f.at(kCrossingAhead, kFarLane, 0.0f));
    o.transform().lookAt(o.transform().position() + f.forward);  // towards the car
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setSize({0.6f, kCivilianHeight, 0.5f});
    box.setCenter({0, kCivilianHeight / 2.0f, 0});
    box.setTrigger(true);
    auto& body = o.addComponent<engine::Rigidbody>();
    body.setMass(kCivilianMass);
    body.useGravity = false;
    // The clip tips him over; the body only flies.
    body.setFreezeRotation(true);
    auto& animator = o.addComponent<engine::Animator>();
    animator.addParameter("dead", engine::AnimatorParameterType::Trigger);
    animator.addState({"Wave", 1.0f, true, wavingClip()});
    animator.addState({"Dead", 0.9f, false, knockedDownClip()});
    animator.addTransition({"", "Dead", "dead", "", true, 0.05f});
    auto& model = s.createObject("Model", &o);
    dress(model, Look::Civilian, 1);
    auto& script = o.addComponent<CutseneCivilianScript>();
    auto& thud = o.addComponent<engine::AudioSource>();
    thud.playOnAwake = false;
    thud.spatial = true;
    thud.setClip(engine::loadClip("impact_metal"));
    script.hitSound = &thud;
    return o;
}

// The gang's driver at the wheel: his hands stay on it and his feet on the pedals as the car
// throws him about (the legs forward and the arms out are the pose he is built in).
void gangDriver(engine::Scene& s, engine::GameObject& car) {
    auto& seat = s.createObject("DriverSeat", &car);
    seat.transform().setLocalPosition({-0.4f, 0.45f, -0.1f});
    auto& driver = s.createObject("Driver", &seat);
    auto& look = driver.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Capsule, nullptr);
    look.model = modelOf(Look::GangMember);
    look.modelOffset = {0, -0.9f, 0};
    look.castShadows = false;
    look.setNodeRotation("LegL", engine::Quaternion::euler(-80.0f, 0.0f, -3.0f));
    look.setNodeRotation("LegR", engine::Quaternion::euler(-80.0f, 0.0f, 3.0f));
    look.setNodeRotation("ArmL", engine::Quaternion::euler(-50.0f, 0.0f, 0.0f));
    look.setNodeRotation("ArmR", engine::Quaternion::euler(-50.0f, 0.0f, 0.0f));
    const auto mark = [&](const char* name, Vector3 at) -> engine::Transform& {
        auto& o = s.createObject(name, &seat);
        o.transform().setLocalPosition(at);
        return o.transform();
    };
    auto& pose = driver.addComponent<GangstaerAtvAnimation>();
    pose.ikActive = true;
    pose.IKPoints.rightHand = &mark("WheelRight", {0.17f, 0.28f, 0.48f});
    pose.IKPoints.leftHand = &mark("WheelLeft", {-0.17f, 0.28f, 0.48f});
    pose.IKPoints.rightFoot = &mark("PedalRight", {0.12f, -0.3f, 0.82f});
    pose.IKPoints.leftFoot = &mark("PedalLeft", {-0.12f, -0.3f, 0.82f});
    auto& animator = driver.addComponent<engine::Animator>();
    animator.ikPass = true;
    using Goal = engine::AvatarIKGoal;
    animator.setIKLimb(Goal::RightHand, {"ArmR", {0.31f, 0.55f, 0}});
    animator.setIKLimb(Goal::LeftHand, {"ArmL", {-0.31f, 0.55f, 0}});
    animator.setIKLimb(Goal::RightFoot, {"LegR", {0.105f, 0, 0}});
    animator.setIKLimb(Goal::LeftFoot, {"LegL", {-0.105f, 0, 0}});
}

// The gang car that runs him down: it comes up the far lane towards the spawn and stops short of it.
engine::GameObject& gangCar(engine::Scene& s, engine::GameObject& parent, const Frame& f) {
    const Vector3 from = f.at(kCarStartAhead, kFarLane, 0.2f);
    const Vector3 heading = f.forward * -1.0f;
    auto& o = car(s, "GangCar", &parent, from, std::atan2(heading.x, heading.z) / kDegToRad);
    o.setLayer(layers::kEnemy);
    for (engine::Transform* part : o.transform().children()) part->gameObject().setLayer(layers::kEnemy);
    auto& ai = o.addComponent<engine::carphysics::CarAIController>();
    ai.waypoints = {f.at(kCrossingAhead, kFarLane, 0.0f), f.at(kCarStopAhead, kFarLane, 0.0f)};
    ai.loop = false;
    ai.targetSpeed = kCarSpeedKmh;
    ai.reachDistance = 3.0f;
    dress(o, Look::GangCar);
    vehicleSounds(o, kCarEngine);
    gangDriver(s, o);
    return o;
}

// A camera of the cut-scene: the main camera while its shot is live, over the vehicle camera
// that getting in at the spawn switches on meanwhile.
engine::GameObject& shotCamera(engine::Scene& s, const std::string& name, engine::GameObject& parent) {
    auto& o = s.createObject(name, &parent);
    o.setTag("MainCamera");
    auto& camera = o.addComponent<engine::Camera>();
    camera.setFieldOfView(55.0f);
    camera.depth = 4.0f;
    return o;
}

}  // namespace

engine::GameObject& introCutScene(engine::Scene& s, engine::GameObject& root, engine::GameObject& spawn,
                                  const LevelDescription& level, bool onWater) {
    const Frame f = frameOf(level);
    auto& cut = s.createObject("CutScene", &root);
    cut.setActive(false);
    auto& director = cut.addComponent<engine::PlayableDirector>();
    // The timeline lasts as long as the intro stays up at its speed; the last shot holds after.
    director.duration = level.cutsceneTime * level.cutsceneSpeed;
    cut.addComponent<TimeLineSpeedSet>().speed = level.cutsceneSpeed;

    // Shot one: from behind and above the spawn, down the street to the crossing.
    auto& flightCam = shotCamera(s, "FlightCamera", cut);
    const Vector3 look = f.at(kCrossingAhead, kFarLane, 1.0f);
    flightCam.transform().setPosition(f.at(-14.0f, 7.0f, 10.0f));
    flightCam.transform().lookAt(f.origin);
    auto& path = s.createObject("Path", &cut);
    auto& flight = path.addComponent<CutSceneSript>();
    flight.cam = &flightCam.transform();
    auto& point = s.createObject("Point0", &path);
    point.transform().setPosition(onWater ? f.at(20.0f, 12.0f, 6.0f) : f.at(15.0f, 4.0f, 3.0f));
    // Out on the water it looks out to where the level sends the boat.
    point.transform().lookAt(onWater ? level.playerTarget : look);
    auto& cp = point.addComponent<CAmPointScript>();
    cp.waitTime = 0.0f;
    flight.camPoints.emplace_back(&cp);

    if (!onWater) {
        auto& cast = s.createObject("Cast", &cut);
        civilian(s, cast, f);
        auto& car = gangCar(s, cast, f);
        car.setActive(false);
        cp.nextPoint = &car;  // the car comes on as the camera sets off
    }

    // Shot two: an orbit round the player's vehicle at the spawn, from ahead and to its left.
    auto& orbitCam = shotCamera(s, "OrbitCamera", cut);
    auto& orbit = orbitCam.addComponent<CameraMovement>();
    orbit.focusOn = &spawn.transform();
    orbit.distance = onWater ? 16.0f : 8.0f;
    orbit.Yrot = 70.0f * kDegToRad;
    orbit.Xrot = (level.spawnYaw - 35.0f) * kDegToRad;
    orbitCam.transform().setPosition(f.at(6.0f, -4.0f, 3.0f));
    orbitCam.transform().lookAt(f.origin);
    orbitCam.setActive(false);  // the timeline cuts to it

    // The pages read as captions under the shots (interface units of the 1920 x 1080 screen).
    cut.addComponent<CutSceneCaptions>().places = {
        {"Card", {0, -395}, {1500, 230}},
        {"TitleBar", {-420, -320}, {500, 64}},
        {"NameStrip", {-420, -320}, {500, 64}},
        {"Text", {-120, -405}, {1150, 120}},
        {"Skip", {620, -350}, {}},
        {"Continue", {620, -450}, {}},
    };

    // The dispatcher over the radio, from the start.
    auto& radio = s.createObject("Radio", &cut);
    flatSource(radio, "radio_chatter_1").playOnAwake = true;

    director.tracks.push_back({&flightCam, {{0.0, kFlightShotEnd}}});
    director.tracks.push_back({&orbitCam, {{kFlightShotEnd, kForever}}});
    director.tracks.push_back({&radio, {{0.0, kForever}}});
    return cut;
}

}  // namespace patrol::prefab
