#include "scenes/prefabs/player_prefab.hpp"

#include <algorithm>
#include <string>

#include "combat/auto_aim.hpp"
#include "combat/climb_pose.hpp"
#include "combat/on_foot_controls.hpp"
#include "combat/playercontroller.hpp"
#include "combat/playerrotate.hpp"
#include "combat/weaponselector.hpp"
#include "content/model_table.hpp"
#include "input/drag_object.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "scenes/prefabs/layers.hpp"
#include "scenes/prefabs/mode_vehicle_prefabs.hpp"
#include "session/game_manager.hpp"
#include "vehicles/bike_enter.hpp"
#include "vehicles/camera_manager.hpp"

namespace patrol::prefab {

namespace {

constexpr float kHeight = 1.8f;
constexpr float kCrouchedHeight = 1.1f;
constexpr float kPivotHeight = 1.5f;  // above the feet; the wall rays' rings keep clear of the ground
constexpr float kCameraDistance = -4.0f;
constexpr float kCameraRaise = 0.6f;

engine::Animator& animatorOn(engine::GameObject& o) {
    auto& a = o.addComponent<engine::Animator>();
    a.addParameter("jump", engine::AnimatorParameterType::Bool);
    a.addParameter("grounded", engine::AnimatorParameterType::Bool);
    a.addParameter("speed", engine::AnimatorParameterType::Float);
    return a;
}

void sounds(engine::GameObject& character, playercontroller& pc) {
    auto& loop = character.addComponent<engine::AudioSource>();
    loop.playOnAwake = false;
    auto& shots = character.scene().createObject("Voice", &character).addComponent<engine::AudioSource>();
    shots.playOnAwake = false;
    pc.myAudioSource = &loop;
    pc.myAudioSource2 = &shots;
    pc.walkloop = engine::loadClip("walkloop");
    pc.runloop = engine::loadClip("runloop");
    pc.crouchloop = engine::loadClip("crouchloop");
    pc.climbloop = engine::loadClip("climbloop");
    pc.jumpclip = engine::loadClip("jumpclip");
    pc.landclip = engine::loadClip("landclip");
    pc.deathSound = engine::loadClip("deathSound");
    for (int i = 1; i <= 4; ++i) pc.hurtsounds.push_back(engine::loadClip("hurt_" + std::to_string(i)));
}

}  // namespace

PlayerRig playerRig(engine::Scene& s, engine::GameObject& takeCarButton) {
    PlayerRig out;
    auto& rig = s.createObject("PlayerRig");
    auto& character = s.createObject("Player", &rig);
    character.setTag("Player");
    character.setLayer(layers::kPlayer);
    auto& capsule = character.addComponent<engine::CharacterController>();
    capsule.setHeight(kHeight);
    capsule.setRadius(0.4f);
    capsule.setCenter({0, kHeight * 0.5f, 0});
    auto& sensor = character.addComponent<engine::SphereCollider>();
    sensor.setTrigger(true);
    sensor.setRadius(3.0f);
    sensor.setCenter({0, 0.9f, 0});
    character.addComponent<BikeEnter>().BikeEnterBtn = &takeCarButton;
    character.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Capsule, nullptr);
    dress(character, Look::PoliceOfficer);
    // On foot he is the officer chosen in the garage, as he is on every vehicle's seat.
    const int chosen = std::clamp(GameManager::Instance().CurrentChracter, 1, kRiderModels);
    character.getComponent<engine::MeshRenderer>()->model = "police_officer_" + std::to_string(chosen);

    auto& weaponRoot = s.createObject("WeaponRoot", &character);
    weaponRoot.transform().setLocalPosition({0.25f, 1.35f, 0.3f});
    animatorOn(weaponRoot);
    auto& head = s.createObject("Head", &character);
    head.transform().setLocalPosition({0, 1.65f, 0});
    animatorOn(head);
    auto& hurt = s.createObject("DamageParticals", &character);
    hurt.transform().setLocalPosition({0, 1.2f, 0});
    auto& hurtFx = hurt.addComponent<engine::ParticleSystem>();
    hurtFx.playOnAwake = false;
    hurtFx.looping = false;
    // A short red spatter when hit: a handful of small drops, not a cloud round the officer.
    hurtFx.duration = 0.1f;
    hurtFx.emissionRate = 0.0f;
    hurtFx.burstCount = 8;
    hurtFx.startLifetime = 0.35f;
    hurtFx.startSpeed = 1.2f;
    hurtFx.startSize = 0.07f;
    hurtFx.spreadAngle = 60.0f;
    hurtFx.startColor = {0.55f, 0.05f, 0.05f, 0.9f};

    auto& pc = character.addComponent<playercontroller>();
    pc.normalHeight = kHeight;
    pc.crouchHeight = kCrouchedHeight;
    // A jump a player can see: about 0.9 m at the character's gravity.
    pc.jumpHeight = 6.0f;
    pc.mask = engine::kDefaultRaycastLayers & ~engine::layerBit(layers::kPlayer) &
              ~engine::layerBit(layers::kTrigger);
    pc.weaponroot = &weaponRoot;
    pc.head = &head;
    pc.DamageParticals = &hurtFx;
    sounds(character, pc);
    pc.Deadplayer = [](engine::Scene& scene) -> engine::GameObject& {
        auto& corpse = scene.createObject("DeadPlayer");
        corpse.transform().setLocalScale({1.0f, 0.25f, 1.0f});
        corpse.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Capsule, nullptr);
        return corpse;
    };
    character.addComponent<playerrotate>();
    character.addComponent<ClimbPose>();  // hand over hand on a ladder
    character.addComponent<weaponselector>();

    // The follow camera lives in the rig, so it goes on and off (and into vehicles) with it:
    // yaw root, tilting pivot, holder behind it, the main camera.
    auto& cameraRig = s.createObject("PlayerCam", &rig);
    auto& pivot = s.createObject("Pivot", &cameraRig);
    auto& holder = s.createObject("CameraHolder", &pivot);
    holder.transform().setLocalPosition({0, 0, kCameraDistance});
    auto& camera = s.createObject("MainCamera", &holder);
    camera.setTag("MainCamera");
    camera.transform().setLocalPosition({0, kCameraRaise, 0});
    camera.addComponent<engine::Camera>();
    camera.addComponent<DragObject>();  // loose bodies pulled about with the middle button
    auto& follow = cameraRig.addComponent<CameraManager>();
    follow.target = &character.transform();
    follow.ignoreLayers = engine::layerBit(layers::kDefault) | engine::layerBit(layers::kTraffic);
    CameraState truck;
    truck.id = "Truck";
    truck.minAngle = -5.0f;
    truck.maxAngle = 60.0f;
    truck.pivotPosition = {0, kPivotHeight, 0};
    truck.cameraZ = kCameraDistance;
    truck.cameraFov = 60.0f;
    truck.updateType = UpdateType::LateUpdate;  // after the character has moved this frame
    follow.states.push_back(truck);
    follow.addDefualtAsNormal = true;

    pc.mycamera = &camera.transform();
    pc.recoilCamera = &camera;
    // Stance heights of the camera above the holder (a follow camera, not the eyes).
    pc.camerahighposition = kCameraRaise;
    pc.cameralowposition = kCameraRaise - 0.5f;

    // The aim assist turns the weapon root towards the nearest enemy on screen.
    weaponRoot.addComponent<AutoAim>();
    character.addComponent<OnFootControls>();

    out.rig = &rig;
    out.character = &character;
    out.cameraRig = &cameraRig;
    out.camera = &camera;
    out.weaponRoot = &weaponRoot;
    out.head = &head;
    return out;
}

}  // namespace patrol::prefab
