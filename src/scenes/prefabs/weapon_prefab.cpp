/*
 * Builds the player's armament out of scene objects and binds it together, then lays weapon,
 * ammunition and health pickups in the city. weaponRig does the arming: it sets up the barrel and
 * its hit effects first, then the grenade hand and blade, then the inventory, and the guns last,
 * because a gun's component is handed the objects built before it. Small spawn functions (impacts,
 * explosion, casing, grenade, rocket) are stored as callbacks in those components and run when a
 * shot or throw needs them. Two kinds of gun component are filled from the same tuning table:
 * KitGun for the kinds the weapon kit knows, genericShooter for the others.
 */
#include "scenes/prefabs/weapon_prefab.hpp"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include <string>

#include "combat/auto_aim.hpp"
#include "combat/auto_destroy.hpp"
#include "combat/explosion_force.hpp"
#include "combat/generic_shooter.hpp"
#include "combat/gun_pick_up.hpp"
#include "combat/health_pickup.hpp"
#include "combat/weapon_switch_input.hpp"
#include "combat/weaponselector.hpp"
#include "content/gun_table.hpp"
#include "content/model_table.hpp"
#include "platform/animation/animation.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/minimap/minimap_item.hpp"
#include "platform/packages/traffic/car_id.hpp"
#include "platform/packages/weaponkit/ammo_pickup.hpp"
#include "platform/packages/weaponkit/camera_rotation.hpp"
#include "platform/packages/weaponkit/grenade_thrower.hpp"
#include "platform/packages/weaponkit/kit_gun.hpp"
#include "platform/packages/weaponkit/melee_weapon.hpp"
#include "platform/packages/weaponkit/ray_firer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/ui/button.hpp"
#include "scenes/look/flat_paint.hpp"
#include "scenes/prefabs/layers.hpp"

namespace patrol::prefab {

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using engine::World;
namespace kit = engine::weaponkit;

// What the player's shots, blades and grenades hit: everything but the player, the interface,
// trigger volumes and what asks to be ignored.
constexpr engine::LayerMask kShotMask = engine::kAllLayers & ~engine::layerBit(layers::kPlayer) &
                                        ~engine::layerBit(layers::kIgnoreRaycast) &
                                        ~engine::layerBit(layers::kUi) & ~engine::layerBit(layers::kTrigger);

// Where a gun rests in the hand: out to the right of the body, so the camera behind the
// player sees it.
constexpr Vector3 kRestPose{0.3f, 0.0f, 0.3f};

// Creates one visible primitive with no collider, so the parts of a gun or pickup never block
// anything by themselves. A null parent leaves the object without one, as the spawned casings,
// grenades and rockets need. Position and layer are left to the caller.
GameObject& shape(World& w, const std::string& name, GameObject* parent, engine::PrimitiveType type,
                  Vector3 scale, const engine::MaterialPtr& material) {
    auto& o = w.createObject(name, parent);
    o.transform().setLocalScale(scale);
    o.addComponent<engine::MeshRenderer>(type, material);
    return o;
}

// A burst of particles that cleans up after itself.
GameObject& burst(World& w, const char* name, const Vector3& at, int count, float life) {
    auto& o = w.createObject(name);
    o.transform().setPosition(at);
    auto& p = o.addComponent<engine::ParticleSystem>();
    // With no looping and an emission rate of zero, the burst count alone produces particles, so
    // they appear at once rather than as a stream.
    p.looping = false;
    p.duration = 0.1f;
    p.emissionRate = 0.0f;
    p.burstCount = count;
    p.startLifetime = life;
    p.startSpeed = 2.0f;
    p.startSize = 0.1f;
    // Impacts are spawned for hit after hit, so each one has to remove itself or they would pile
    // up in the world.
    o.addComponent<AutoDestroy>();
    return o;
}

// Spawn callback for both the grenade thrower and the kit guns. The rotation is unused and stays
// unnamed; it is in the signature only to fit the same slot as the other spawn functions. The
// blast is marked as fired by the player, so this function suits only weapons the player holds.
GameObject& explosion(World& w, const Vector3& at, const Quaternion&) {
    auto& o = w.createObject("Explosion");
    o.transform().setPosition(at);
    auto& blast = o.addComponent<explosionForce>();
    blast.isPlayerFired = true;
    blast.waitTime = 2.0f;
    auto& fire = o.addComponent<engine::ParticleSystem>();
    fire.looping = false;
    fire.duration = 0.2f;
    fire.emissionRate = 0.0f;
    fire.burstCount = 40;
    fire.startLifetime = 0.8f;
    fire.startSpeed = 6.0f;
    fire.startColor = {1.0f, 0.55f, 0.15f, 1.0f};
    auto& boom = o.addComponent<engine::AudioSource>();
    boom.setClip(engine::loadClip("explosion"));
    boom.play();
    return o;
}

// What a bullet throws up where it strikes: a pinch of dust, a few sparks or a splash, gone in
// a quarter of a second, small enough that the one struck stays in sight.
struct Puff {
    // Count and life are passed on to burst; speed, size and colour replace burst's own values
    // afterwards.
    int count;
    float life;
    float speed;
    float size;
    engine::Color colour;
    const char* clip;  // may be null: no sound
};
constexpr Puff kDust{5, 0.25f, 1.2f, 0.06f, {0.62f, 0.58f, 0.52f, 0.8f}, "impact_concrete"};
constexpr Puff kSparks{8, 0.15f, 4.0f, 0.03f, {1.0f, 0.8f, 0.35f, 1.0f}, "impact_metal"};
constexpr Puff kSplash{6, 0.3f, 1.5f, 0.06f, {0.8f, 0.9f, 1.0f, 0.7f}, nullptr};

// Shared body of the three impact callbacks. It starts from burst, whose speed of 2 and size of
// 0.1 are only defaults, then overwrites them with the puff's values; the order matters, since
// burst would otherwise set its own again.
GameObject& impactWith(World& w, const Vector3& at, const Quaternion& facing, const Puff& puff) {
    GameObject& o = burst(w, "Impact", at, puff.count, puff.life);
    // The spray follows the rotation given by the caller, so the 35 degree spread set below opens
    // around that facing instead of a fixed world direction.
    o.transform().setRotation(facing);
    if (auto* p = o.getComponent<engine::ParticleSystem>()) {
        p->startSpeed = puff.speed;
        p->startSize = puff.size;
        p->startColor = puff.colour;
        p->spreadAngle = 35.0f;
    }
    // A puff without a clip gets no audio source at all, which is how kSplash stays silent.
    if (puff.clip != nullptr) {
        auto& knock = o.addComponent<engine::AudioSource>();
        knock.setClip(engine::loadClip(puff.clip));
        knock.play();
    }
    return o;
}
// Fallback for surfaces whose tag has no entry in the barrel's impactEffects. This and the next
// two functions exist to fix the puff, because the callback slots pass only world, position and
// rotation.
GameObject& impact(World& w, const Vector3& at, const Quaternion& facing) {
    return impactWith(w, at, facing, kDust);
}
GameObject& metalImpact(World& w, const Vector3& at, const Quaternion& facing) {
    return impactWith(w, at, facing, kSparks);
}
GameObject& waterImpact(World& w, const Vector3& at, const Quaternion& facing) {
    return impactWith(w, at, facing, kSplash);
}

GameObject& shellCasing(World& w, const Vector3& at, const Quaternion& rot) {
    // The paint is made on the first call and shared by later casings, so rapid fire does not
    // create a material per shell.
    static const auto brass = paintOf("Brass", {0.85f, 0.65f, 0.2f, 1.0f});
    GameObject& o =
        shape(w, "Shell", nullptr, engine::PrimitiveType::Cylinder, {0.015f, 0.025f, 0.015f}, brass);
    // This layer is cut out of kShotMask, so casings tumbling in front of the player do not stop
    // the next shots. The grenade and rocket bodies use it for the same reason.
    o.setLayer(layers::kIgnoreRaycast);
    o.transform().setPositionAndRotation(at, rot);
    o.addComponent<engine::BoxCollider>();
    o.addComponent<engine::Rigidbody>().setMass(0.01f);
    o.addComponent<AutoDestroy>();
    return o;
}

// Gives only the look of a grenade: no collider, rigidbody or blast is attached here. The thrower
// receives this function and the explosion as two separate callbacks.
GameObject& grenadeBody(World& w, const Vector3& at, const Quaternion& rot) {
    static const auto olive = paintOf("Grenade", {0.36f, 0.42f, 0.23f, 1.0f});
    GameObject& o = shape(w, "Grenade", nullptr, engine::PrimitiveType::Sphere, {0.16f, 0.16f, 0.16f}, olive);
    o.setLayer(layers::kIgnoreRaycast);
    o.transform().setPositionAndRotation(at, rot);
    return o;
}

// Stretched along its local z, so the given rotation has to point z along the line of flight for
// the rocket to look right.
GameObject& rocketBody(World& w, const Vector3& at, const Quaternion& rot) {
    static const auto grey = paintOf("Rocket", {0.5f, 0.52f, 0.5f, 1.0f});
    GameObject& o = shape(w, "Rocket", nullptr, engine::PrimitiveType::Capsule, {0.1f, 0.1f, 0.4f}, grey);
    o.setLayer(layers::kIgnoreRaycast);
    o.transform().setPositionAndRotation(at, rot);
    return o;
}

// The gun's own motions, keyed on the model it is drawn with ("Model", see dressGun): the kick
// of a shot, the tilt and roll of a reload, coming up out of the holster and going back down.
engine::AnimationClipPtr clip(const std::string& gun, const std::string& what, float length) {
    using engine::AnimationCurve;
    // The name joins gun and motion, as in "gun1_fire", which keeps the clips of different guns
    // apart. An unknown motion name gives a clip whose "Model" track has no keys.
    auto c = engine::makeAnimationClip(gun + "_" + what, length);
    // Key times are fractions of this length. The floor of 0.05 s keeps them apart and in rising
    // order even when the tuning table gives a time of zero.
    const float l = std::max(length, 0.05f);
    const auto keys = [](std::initializer_list<std::pair<float, float>> k) {
        std::vector<engine::CurveKey> out;
        for (auto [t, v] : k) out.push_back({t, v, 0.0f, 0.0f});
        return AnimationCurve(std::move(out));
    };
    engine::AnimationTrack& m = c->track("Model");
    if (what == "fire") {
        // For a clip of 0.5 s the gun is 0.07 back at 0.1 s and home again at 0.5 s. Starting and
        // ending at zero lets shots follow each other without the gun drifting.
        m.position[2] = keys({{0.0f, 0.0f}, {0.2f * l, -0.07f}, {l, 0.0f}});
        // A kick back and a little up: the gun stays near the line of fire between shots.
        m.rotation[0] = keys({{0.0f, 0.0f}, {0.2f * l, -3.0f}, {l, 0.0f}});
    } else if (what == "reload") {
        // In a reload of 2 s the gun tips over by 0.4 s, is held there until 1.6 s and is level
        // again at 2 s. The dip in height below shares these times and adds a lowest point at 1 s.
        m.rotation[0] = keys({{0.0f, 0.0f}, {0.2f * l, 28.0f}, {0.8f * l, 28.0f}, {l, 0.0f}});
        m.rotation[2] = keys({{0.0f, 0.0f}, {0.2f * l, -35.0f}, {0.8f * l, -35.0f}, {l, 0.0f}});
        m.position[1] =
            keys({{0.0f, 0.0f}, {0.2f * l, -0.06f}, {0.5f * l, -0.1f}, {0.8f * l, -0.06f}, {l, 0.0f}});
    } else if (what == "ready") {
        m.position[1] = keys({{0.0f, -0.25f}, {l, 0.0f}});
        m.rotation[0] = keys({{0.0f, 40.0f}, {l, 0.0f}});
    } else if (what == "hide") {
        // Ends exactly where "ready" begins, 0.25 down and tipped by 40 degrees, so the two
        // motions mirror each other. Change both together.
        m.position[1] = keys({{0.0f, 0.0f}, {l, -0.25f}});
        m.rotation[0] = keys({{0.0f, 0.0f}, {l, 40.0f}});
    }
    return c;
}

// The visible gun: a body and a barrel, the magazine, and the muzzle flash at the end.
struct GunModel {
    // Plain pointers to objects the scene holds, used only while the rig is put together. The root
    // is the object that receives the gun component, the audio and the dressing.
    GameObject* root;
    GameObject* muzzle;
    GameObject* magazine;
    GameObject* shellPort;
};
// Slots count from zero while object names count from one, so slot 0 becomes "Gun1". The returned
// parts are wired into the gun component by shooter or kitGun.
GunModel gunModel(engine::Scene& s, GameObject& rig, int slot) {
    static const auto metal = paintOf("GunMetal", {0.16f, 0.17f, 0.19f, 1.0f});
    static const auto flash = paintOf("MuzzleFlash", {1.0f, 0.85f, 0.4f, 1.0f});
    World& w = s.world();
    auto& root = s.createObject("Gun" + std::to_string(slot + 1), &rig);
    root.setLayer(layers::kIgnoreRaycast);
    // Later slots get longer guns: 0.4 for slot 0, 0.58 for slot 3. Barrel and muzzle are placed
    // as fractions of this length, so for slot 0 they sit at 0.24 and 0.44 along z.
    const float length = 0.4f + 0.06f * static_cast<float>(slot);
    shape(w, "Body", &root, engine::PrimitiveType::Cube, {0.09f, 0.14f, length}, metal);
    auto& barrel =
        shape(w, "Barrel", &root, engine::PrimitiveType::Cylinder, {0.03f, length * 0.5f, 0.03f}, metal);
    barrel.transform().setLocalPosition({0, 0.03f, length * 0.6f});
    // The cylinder stands along its y axis; a quarter turn about x lays it along z, the way the
    // gun points.
    barrel.transform().setLocalEulerAngles({90, 0, 0});
    auto& magazine = shape(w, "Magazine", &root, engine::PrimitiveType::Cube, {0.04f, 0.12f, 0.05f}, metal);
    magazine.transform().setLocalPosition({0, -0.1f, 0.02f});
    auto& muzzle = shape(w, "Muzzle", &root, engine::PrimitiveType::Quad, {0.12f, 0.12f, 0.12f}, flash);
    muzzle.transform().setLocalPosition({0, 0.03f, length * 1.1f});
    // The flash starts hidden; the gun component is given this object as its muzzle.
    muzzle.setActive(false);
    auto& port = s.createObject("ShellPort", &root);
    port.transform().setLocalPosition({0.05f, 0.04f, 0.05f});
    // The same pose is given to genericShooter as normalposition, so such a gun starts where its
    // component expects it to rest.
    root.transform().setLocalPosition(kRestPose);
    return {&root, &muzzle, &magazine, &port};
}

// Gives the gun two separate sources, so the shot can sound without taking over the source used
// for the other sounds. Neither may play on awake, or guns would be heard as soon as they appear.
void addAudio(GameObject& o, engine::Ref<engine::AudioSource>& a, engine::Ref<engine::AudioSource>& b) {
    auto& first = o.addComponent<engine::AudioSource>();
    first.playOnAwake = false;
    auto& second = o.addComponent<engine::AudioSource>();
    second.playOnAwake = false;
    a = &first;
    b = &second;
}

// Copies one row of the gun table into a genericShooter and connects it to the shared barrel,
// thrower and blade. The gun must already hang under its holder, because its clip names come from
// its place there.
void shooter(GameObject& gun, const GunModel& m, const GunTuning& g, GameObject& character,
             GameObject& barrel, GameObject& thrower, GameObject& blade) {
    gun.addComponent<engine::Animation>();
    auto& sh = gun.addComponent<genericShooter>();
    // The holder has only guns as children, created in slot order, so the sibling index equals the
    // slot and the id matches the object's number. Another child placed before the guns would
    // shift the names.
    const std::string id = "gun" + std::to_string(gun.transform().siblingIndex() + 1);
    sh.damage = g.damage;
    sh.range = g.range;
    sh.force = g.force;
    sh.spreadNormal = g.spreadNormal;
    sh.spreadAim = g.spreadAim;
    sh.projectilecount = g.projectiles;
    // The gun starts with a full magazine; the reserve below is counted on top of it. With a
    // magazine of 30 and a reserve of 90 the player begins with 120 rounds.
    sh.currentammo = g.magazine;
    sh.clipSize = g.magazine;
    sh.ammo = g.reserve;
    // The fire clip below is made longer by this same factor, so the two cancel out: a fireTime of
    // 0.1 s at speed 2 gives a clip of 0.2 s, which plays in 0.1 s. Changing only one of them
    // would change the rate of fire.
    sh.fireAnimSpeed = g.fireAnimSpeed;
    sh.aimFOV = g.aimFOV;
    sh.normalFOV = g.normalFOV;
    sh.normalposition = kRestPose;
    sh.aimposition = {0.12f, 0.08f, 0.4f};
    sh.retractPos = {0.3f, -0.6f, 0.0f};
    sh.runposition = {0.28f, -0.25f, 0.2f};
    sh.shellejectdelay = 0.05f;
    // The rate of fire is the fire animation's length over its playback speed.
    sh.fireAnim = clip(id, "fire", g.fireTime * g.fireAnimSpeed);
    sh.reloadAnim = clip(id, "reload", g.reloadTime);
    sh.readyAnim = clip(id, "ready", 0.35f);
    sh.hideAnim = clip(id, "hide", 0.35f);
    addAudio(gun, sh.myAudioSource, sh.fireAudioSource);
    sh.emptySound = engine::loadClip("emptySound");
    sh.fireSound = engine::loadClip(g.sound);
    sh.readySound = engine::loadClip("readySound");
    sh.reloadSound = engine::loadClip("reloadSound");
    sh.shell = shellCasing;
    sh.shellPos = &m.shellPort->transform();
    sh.muzzle = m.muzzle;
    sh.clipShell = m.magazine;
    // The follow camera draws the gun with everything else: there is no weapon camera of its
    // own whose field of view would narrow while aiming, only the main one.
    sh.grenadethrower = &thrower;
    sh.meleeweapon = &blade;
    sh.rayfirer = &barrel;
    sh.player = &character;
}

// Counterpart of shooter for the kit's kinds. The fire interval and reload time go in as plain
// numbers here, so no motion clips are made, and the component is linked straight to the
// inventory.
void kitGun(GameObject& gun, const GunModel& m, const GunTuning& g, kit::GunKind kind,
            weaponselector& inventory, kit::RayFirer& barrel, GameObject& thrower, GameObject& blade) {
    auto& k = gun.addComponent<kit::KitGun>();
    k.kind = kind;
    k.rayfirer = &barrel;
    k.inventory = &inventory;
    k.damage = g.damage;
    k.range = g.range;
    k.force = g.force;
    k.spreadNormal = g.spreadNormal;
    k.spreadAim = g.spreadAim;
    k.pellets = g.projectiles;
    k.fireInterval = g.fireTime;
    k.spinUp = g.spinUp;
    k.reloadTime = g.reloadTime;
    k.ammo = g.reserve;
    k.currentammo = g.magazine;
    k.clipSize = g.magazine;
    k.muzzle = m.muzzle;
    auto& shotSource = gun.addComponent<engine::AudioSource>();
    shotSource.playOnAwake = false;
    k.fireAudio = &shotSource;
    k.fireSound = engine::loadClip(g.sound);
    k.grenadethrower = &thrower;
    k.meleeweapon = &blade;
    // Only this kind gets a second pistol and a second muzzle; other kinds leave muzzle2 as it is.
    if (kind == kit::GunKind::DualPistol) {
        // The left pistol mirrors the right one across the view.
        static const auto metal = paintOf("GunMetal", {0.16f, 0.17f, 0.19f, 1.0f});
        auto& left =
            shape(gun.world(), "LeftPistol", &gun, engine::PrimitiveType::Cube, {0.07f, 0.1f, 0.3f}, metal);
        // The offset is relative to the gun, which rests at x = 0.3, so the left pistol ends up at
        // 0.3 - 0.44 = -0.14 in the holder. Moving kRestPose moves both pistols.
        left.transform().setLocalPosition({-0.44f, 0, 0});
        auto& second = gun.scene().createObject("MuzzleLeft", &gun);
        second.transform().setLocalPosition({-0.44f, 0.03f, 0.35f});
        k.muzzle2 = &second;
    }
    // Set for every kit gun whatever its kind, so the kind alone decides whether they are used.
    k.rocket = rocketBody;
    k.explosion = explosion;
    k.rocketSpeed = g.rocketSpeed;
    // The same mask as the barrel's, so rockets and bullets agree on what counts as a hit.
    k.rocketMask = kShotMask;
}

}  // namespace

// The character and the camera must exist, as both are dereferenced at once; the weapon root may
// be null. Call it once per player: a second call would add another barrel, holder and switch
// input.
WeaponRig weaponRig(engine::Scene& s, const PlayerRig& player, const GunTable* guns, const WeaponHud& hud) {
    WeaponRig rig;
    GameObject& character = *player.character;
    GameObject& camera = *player.camera;
    // Reused when the camera already has one, since two would both act on the same camera.
    if (camera.getComponent<kit::CameraRotation>() == nullptr) camera.addComponent<kit::CameraRotation>();

    // Left at the camera's own position and rotation, so shots start from the view and go through
    // the crosshair until the aim assist turns the barrel.
    auto& barrelObject = s.createObject("Barrel", &camera);
    auto& barrel = barrelObject.addComponent<kit::RayFirer>();
    barrel.mask = kShotMask;
    barrel.defaultImpact = impact;
    // These entries pair a tag with an effect; whatever matches none of them gets the dust set
    // just above.
    barrel.impactEffects.push_back({engine::traffic::kTrafficCarTag, metalImpact});
    barrel.impactEffects.push_back({"Bike", metalImpact});
    barrel.impactEffects.push_back({"Water", waterImpact});
    barrel.crosshair = hud.crosshair;
    rig.barrel = &barrel;
    // The aim assist turns the barrel the shots leave from, not only the guns drawn.
    if (player.weaponRoot != nullptr) {
        if (auto* assist = player.weaponRoot->getComponent<AutoAim>())
            assist->muzzle = &barrelObject.transform();
    }

    // Without a weapon root, guns and hands hang under the camera instead and follow the view
    // directly.
    GameObject* root = player.weaponRoot ? player.weaponRoot : &camera;
    // The guns turn to the aim point (GunArmPose); the grenade hand and the melee blade, hidden
    // until used, stay with the body and the aim assist.
    auto& holder = s.createObject("WeaponRig", root);
    auto& hands = s.createObject("Hands", root);
    auto& thrower = s.createObject("GrenadeThrower", &hands);
    thrower.transform().setLocalPosition({-0.2f, -0.2f, 0.4f});
    // The clip has a length but no tracks, so it moves nothing and serves only as a span of 0.8 s.
    // The melee clip below works the same way with 0.5 s.
    thrower.addComponent<engine::Animation>().clip = engine::makeAnimationClip("throw", 0.8f);
    thrower.getComponent<engine::Animation>()->addClip(thrower.getComponent<engine::Animation>()->clip);
    shape(s.world(), "Hand", &thrower, engine::PrimitiveType::Sphere, {0.1f, 0.1f, 0.1f},
          paintOf("Grenade", {0.36f, 0.42f, 0.23f, 1.0f}));
    auto& throwing = thrower.addComponent<kit::GrenadeThrower>();
    throwing.mask = kShotMask;
    throwing.grenade = grenadeBody;
    throwing.explosion = explosion;
    // Switched off only after its components and callbacks are in place; it stays hidden until a
    // weapon brings it out.
    thrower.setActive(false);
    auto& blade = s.createObject("MeleeWeapon", &hands);
    blade.transform().setLocalPosition({0.2f, -0.2f, 0.5f});
    blade.addComponent<engine::Animation>().clip = engine::makeAnimationClip("melee", 0.5f);
    blade.getComponent<engine::Animation>()->addClip(blade.getComponent<engine::Animation>()->clip);
    shape(s.world(), "Baton", &blade, engine::PrimitiveType::Cylinder, {0.04f, 0.25f, 0.04f},
          paintOf("Baton", {0.05f, 0.05f, 0.06f, 1.0f}));
    blade.addComponent<kit::MeleeWeapon>().mask = kShotMask;
    blade.setActive(false);
    rig.thrower = &thrower;
    rig.melee = &blade;

    // An inventory already on the character is kept, so that other code holding it and the guns
    // added below share one set of weapons and counts.
    weaponselector* existing = character.getComponent<weaponselector>();
    auto& inventory = existing ? *existing : character.addComponent<weaponselector>();
    character.addComponent<WeaponSwitchInput>();
    // This link has to wait until here, because the thrower is built before the inventory is found
    // or created.
    throwing.inventory = &inventory;
    inventory.ammotext = hud.ammoText;
    inventory.grenadetext = hud.grenadeText;
    inventory.AIM = hud.crosshair;
    inventory.AimBtn = hud.aimButton;
    // The starting stock of grenades; it overwrites any count an existing inventory had.
    inventory.grenade = 6;
    inventory.switchsound = engine::loadClip("weapon_switch");
    auto& switchAudio = character.addComponent<engine::AudioSource>();
    switchAudio.playOnAwake = false;
    // Both audio fields share one source, so a sound started through one can cut off a sound
    // started through the other.
    inventory.myaudio = &switchAudio;
    inventory.myaudioSource = &switchAudio;
    rig.inventory = &inventory;
    // The touch button is optional, but if present it must carry a Button component.
    if (GameObject* button = hud.switchButton.get()) {
        // The listener belongs to the button and may outlive the inventory, so it keeps a Ref and
        // checks it at each click instead of holding a plain reference.
        engine::Ref<weaponselector> ref(&inventory);
        button->getComponent<engine::Button>()->onClick.addListener([ref] {
            if (weaponselector* inv = ref.get()) {
                inv->playSwithSound();
                inv->NextWeapons();
            }
        });
    }

    // Without a table the barrel, thrower, blade and inventory are still built and returned; only
    // the list of guns stays empty and the gun hand is not dressed.
    if (guns == nullptr) return rig;
    for (size_t i = 0; i < guns->guns.size(); ++i) {
        const GunTuning& g = guns->guns[i];
        const GunModel model = gunModel(s, holder, static_cast<int>(i));
        GameObject& gun = *model.root;
        kit::GunKind kind{};
        // The kind is meaningful only when the name is recognised. Any other name in the table
        // falls through to genericShooter rather than being refused.
        if (kit::gunKindFromName(g.kind, kind)) {
            kitGun(gun, model, g, kind, inventory, barrel, thrower, blade);
        } else {
            shooter(gun, model, g, character, barrelObject, thrower, blade);
        }
        // Comes after the gun component is attached and uses the same model lookup as the city
        // pickups, so a gun looks alike on the ground and in the hand.
        dressGun(gun, gunModelOf(g.kind, g.name), &character.transform());
        // Guns are appended in table order, so slot i is Weapons[i] as long as the inventory
        // started empty. Pickups name guns by that index, so reordering the table changes what
        // they lend.
        inventory.Weapons.emplace_back(&gun.transform());
        rig.guns.emplace_back(&gun);
    }
    // Done once, after the loop, when the holder already contains all the guns.
    dressGunHand(character, &barrel, &holder.transform());
    return rig;
}

GameObject& gunPickup(engine::Scene& s, GameObject& parent, int slot, Vector3 at, const std::string& model) {
    static const auto crate = paintOf("GunCrate", {0.12f, 0.3f, 0.63f, 1.0f});
    auto& o = s.createObject("GunPickUp" + std::to_string(slot + 1), &parent);
    // Trigger volumes are left out of kShotMask, so a pickup never shields what stands behind it
    // from the player's shots.
    o.setLayer(layers::kTrigger);
    // Raised by half the height of the trigger, so the volume reaches from the given point to 1
    // above it. The other pickups do the same with 0.4 and a height of 0.8.
    o.transform().setPosition(at + Vector3{0, 0.5f, 0});
    auto& trigger = o.addComponent<engine::BoxCollider>();
    trigger.setTrigger(true);
    trigger.setSize({1.2f, 1.0f, 1.2f});
    shape(s.world(), "Model", &o, engine::PrimitiveType::Cube, {0.9f, 0.25f, 0.3f}, crate);
    auto& pick = o.addComponent<GunPickUp>();
    pick.index = slot;
    auto& sound = o.addComponent<engine::AudioSource>();
    sound.playOnAwake = false;
    sound.setClip(engine::loadClip("gun_pickup"));
    pick.audio = &sound;
    o.addComponent<engine::MinimapItem>().icon = "gun";
    // With an empty model name the plain crate built above stays as the pickup's look.
    if (!model.empty()) dressPickup(o, model, 0.1f, 2.0f);
    return o;
}

// The rounds are handed over unchecked, so the caller chooses a sensible amount. Unlike the gun
// and health pickups, this one gets no audio source of its own.
GameObject& ammoPickup(engine::Scene& s, GameObject& parent, int rounds, Vector3 at) {
    static const auto box = paintOf("AmmoBox", {0.36f, 0.42f, 0.23f, 1.0f});
    auto& o = s.createObject("AmmoPickup", &parent);
    o.setLayer(layers::kTrigger);
    o.transform().setPosition(at + Vector3{0, 0.4f, 0});
    auto& trigger = o.addComponent<engine::BoxCollider>();
    trigger.setTrigger(true);
    trigger.setSize({1.0f, 0.8f, 1.0f});
    shape(s.world(), "Model", &o, engine::PrimitiveType::Cube, {0.5f, 0.35f, 0.35f}, box);
    o.addComponent<kit::AmmoPickup>().amount = rounds;
    dressPickup(o, "pickup_ammo", 0.4f);
    return o;
}

// Only the look, trigger and sound are set here; how much health it restores is left at the
// component's default.
GameObject& healthPickup(engine::Scene& s, GameObject& parent, Vector3 at) {
    static const auto red = paintOf("FirstAid", {0.88f, 0.14f, 0.23f, 1.0f});
    auto& o = s.createObject("HealthPickup", &parent);
    o.setLayer(layers::kTrigger);
    o.transform().setPosition(at + Vector3{0, 0.4f, 0});
    auto& trigger = o.addComponent<engine::BoxCollider>();
    trigger.setTrigger(true);
    trigger.setSize({1.0f, 0.8f, 1.0f});
    shape(s.world(), "Model", &o, engine::PrimitiveType::Cube, {0.45f, 0.3f, 0.45f}, red);
    auto& pickup = o.addComponent<HealthPickup>();
    auto& sound = o.addComponent<engine::AudioSource>();
    sound.playOnAwake = false;
    sound.setClip(engine::loadClip("health_pickup"));
    pickup.audio = &sound;
    dressPickup(o, "pickup_health", 0.4f);
    return o;
}

GameObject& cityPickups(engine::Scene& s, const GunTable* guns) {
    auto& root = s.createObject("Pickups");
    // Each gun lies there as the model it is drawn with in the hand.
    const auto modelOfSlot = [guns](int slot) {
        // A missing table or a slot past its end gives an empty name, which gunPickup shows as the
        // crate. Negative slots are not caught here, so pass only zero or more.
        if (guns == nullptr || slot >= static_cast<int>(guns->guns.size())) return std::string();
        const GunTuning& g = guns->guns[static_cast<size_t>(slot)];
        return gunModelOf(g.kind, g.name);
    };
    // Slots count from zero, so 1 and 3 are the second and fourth guns of the table. Both pickups
    // are placed whether or not the table reaches that far.
    gunPickup(s, root, 1, {-4, 0, -16}, modelOfSlot(1));
    gunPickup(s, root, 3, {4, 0, -16}, modelOfSlot(3));
    ammoPickup(s, root, 60, {0, 0, -24});
    healthPickup(s, root, {-4, 0, -28});
    return root;
}

}  // namespace patrol::prefab
