/*
 * Puts together the gang's gunmen, cars and helicopter, the tactical soldiers and their cover
 * points from scene objects and components, plus the HUD and camera pieces that react to them. The
 * larger builders make a root object first, hang its visible parts below it, then hand pointers to
 * those parts to the scripts that drive them, so a part has to exist before the script that holds
 * it is filled in. Paints are function statics, shared by everything the same builder makes. A
 * squad needs three steps in order: addSquad on the holder, tacticalSoldier for its members, then
 * squadMembers. enemyKit works on the scene's HUD, camera and level manager instead of on one
 * enemy.
 */
#include "scenes/prefabs/enemy_prefabs.hpp"

#include "combat/crosshair_zoom.hpp"

#include <memory>

#include <cmath>

#include "combat/effect_markers.hpp"
#include "combat/explosion_force.hpp"
#include "combat/invincibility_cloak.hpp"
#include "combat/pickup_spawner.hpp"
#include "combat/set_auto_aim.hpp"
#include "combat/squad_member_setter.hpp"
#include "content/level_table.hpp"
#include "content/model_table.hpp"
#include "enemies/check_enemy.hpp"
#include "enemies/enemy_ai.hpp"
#include "enemies/enemy_chase_script.hpp"
#include "enemies/enemy_health_canves.hpp"
#include "enemies/enemy_health_filler.hpp"
#include "enemies/enemy_helicopter.hpp"
#include "enemies/enemy_soldier_hooks.hpp"
#include "enemies/gang_car.hpp"
#include "enemies/gunfire_flash.hpp"
#include "enemies/health_bar_mesh.hpp"
#include "enemies/helicopter_health_script.hpp"
#include "enemies/start_enemy.hpp"
#include "enemies/stop_car.hpp"
#include "menus/fill_bar.hpp"
#include "missions/level_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/world.hpp"
#include "platform/navigation/nav_mesh_agent.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/packages/damageindicator/damage_indicator.hpp"
#include "platform/packages/enemyai/cover_point.hpp"
#include "platform/packages/enemyai/soldier_health.hpp"
#include "platform/packages/enemyai/squad.hpp"
#include "platform/packages/enemyai/tactical_soldier.hpp"
#include "platform/packages/minimap/minimap_item.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scenes/look/flat_paint.hpp"
#include "scenes/prefabs/enemy_clips.hpp"
#include "scenes/prefabs/layers.hpp"
#include "scenes/prefabs/player_prefab.hpp"
#include "scenes/prefabs/sound_prefabs.hpp"
#include "scenes/prefabs/weapon_prefab.hpp"
#include "scenes/prefabs/world_prefabs.hpp"

namespace patrol::prefab {

namespace {

namespace ai = engine::enemyai;

// Position and size are in the parent's space, so a part under a scaled parent is scaled again;
// callers that want a true size must divide by the parent's scale. No collider is added: a part
// that should take hits gets one from its caller.
engine::GameObject& part(engine::GameObject& parent, const std::string& name, engine::PrimitiveType type,
                         engine::Vector3 at, engine::Vector3 size, const engine::MaterialPtr& look) {
    auto& o = parent.scene().createObject(name, &parent);
    // The layer is copied once, at creation. Set the parent's layer before adding parts, since a
    // later change on the parent is not passed down from here.
    o.setLayer(parent.layer());
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(size);
    o.addComponent<engine::MeshRenderer>(type, look);
    return o;
}

// The point the player's aim assist turns to, on the object whose collider is the body: the
// assist aims at that collider's middle.
void aimPoint(engine::GameObject& body) {
    auto& o = body.scene().createObject("AimPoint", &body);
    // One unit up in the body's own space. On the gunman that is 1 m above his feet; on the
    // soldier's body part, placed at 0.8 and scaled by 0.8, it comes to 0.8 + 0.8 = 1.6 m.
    o.transform().setLocalPosition({0, 1, 0});
    o.addComponent<SetAutoAim>();
}

}  // namespace

// Returns a builder, not a bar: each call of the result makes a new bar under the object it is
// given. The dark back and the red fill are separate branches, so the fill can change without
// touching the back.
std::function<engine::GameObject&(engine::Transform& parent)> enemyHealthBarTemplate() {
    // Being statics, the paints need no capture in the lambda and are still there when it is
    // called long after this function has returned.
    static const auto back = paintOf("HealthBarBack", {0.1f, 0.1f, 0.1f, 1.0f});
    static const auto red = paintOf("HealthBarFill", {0.85f, 0.12f, 0.1f, 1.0f});
    return [](engine::Transform& parent) -> engine::GameObject& {
        engine::GameObject& owner = parent.gameObject();
        auto& root = owner.scene().createObject("EnemyHealthCanves", &owner);
        root.setLayer(layers::kIgnoreRaycast);  // never in the way of a shot
        root.addComponent<EnemyHealthCanves>();
        // The back is 1.0 by 0.14 and the red bar 0.96 by 0.1, which leaves a dark rim of 0.02 all
        // round. In depth the back spans 0 to 0.02 and the bar -0.015 to 0.015, so the red stands
        // out in front on the -z side instead of fighting with the back for the same surface.
        auto& frame =
            part(root, "Back", engine::PrimitiveType::Cube, {0, 0, 0.01f}, {1.0f, 0.14f, 0.02f}, back);
        frame.setLayer(layers::kIgnoreRaycast);
        auto& fill = root.scene().createObject("Fill", &root);
        fill.setLayer(layers::kIgnoreRaycast);
        auto& image = fill.addComponent<engine::Image>();
        image.raycastTarget = false;
        auto& bar = fill.addComponent<FillBAR>();
        bar.FillBar = &image;
        // The cube is a child of its own so that HealthBarMesh can be given its transform alone;
        // the Fill object keeps the Image and its script unscaled.
        auto& mesh = part(fill, "Bar", engine::PrimitiveType::Cube, {0, 0, 0}, {0.96f, 0.1f, 0.03f}, red);
        mesh.setLayer(layers::kIgnoreRaycast);
        fill.addComponent<HealthBarMesh>().bar = &mesh.transform();
        return root;
    };
}

// Position is in world space even though he hangs under a parent, and yaw is in degrees. The
// collider, animator, voice and AI all sit on the root; only what is drawn goes under "Model", the
// name his clips look for.
engine::GameObject& gunman(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                           engine::Vector3 at, float yaw, float health) {
    static const auto gunMetal = paintOf("GunmanGun", {0.12f, 0.12f, 0.13f, 1.0f});
    static const auto flash = paintOf("MuzzleFlash", {1.0f, 0.85f, 0.3f, 1.0f});
    auto& o = s.createObject(name, &parent);
    o.setLayer(layers::kEnemy);
    o.transform().setPosition(at);
    o.transform().setEulerAngles({0, yaw, 0});
    // Centred 1 m up with a height of 1.8, the capsule reaches from 0.1 to 1.9 m.
    auto& capsule = o.addComponent<engine::CapsuleCollider>();
    capsule.setRadius(0.4f);
    capsule.setHeight(1.8f);
    capsule.setCenter({0, 1, 0});
    // He wears the gang's model on a child of his own, so his clips can throw him down while
    // the object, its collider and its AI stay upright. The gun is in his raised hands.
    auto& model = s.createObject("Model", &o);
    model.setLayer(o.layer());
    dress(model, Look::GangMember);
    // Has to follow dress: the renderer fetched here is not added anywhere else in this function,
    // and the offset set here is the one that must remain.
    model.getComponent<engine::MeshRenderer>()->modelOffset = {};  // the model's feet on his
    auto& gun = part(model, "Gun", engine::PrimitiveType::Cube, {0.3f, EnemyAi::kGunHeight, 0.55f},
                     {0.08f, 0.11f, 0.7f}, gunMetal);
    // The gun is a stretched cube, so the flash divides its size by the gun's scale to come out
    // round: 0.18 / 0.08 = 2.25, and 2.25 * 0.08 is 0.18 again. The offset is scaled too: 0.55 *
    // 0.7 = 0.385 m, just past the barrel's end at 0.35 m. Change the gun's size and these
    // divisors must change with it.
    auto& muzzle = part(gun, "MuzzleFlash", engine::PrimitiveType::Sphere, {0, 0, 0.55f},
                        {0.18f / 0.08f, 0.18f / 0.11f, 0.18f / 0.7f}, flash);
    muzzle.addComponent<muzzel_FlashScript>();
    auto& animator = o.addComponent<engine::Animator>();
    animator.addParameter("Attack", engine::AnimatorParameterType::Bool);
    animator.addParameter("Die", engine::AnimatorParameterType::Bool);
    // The lengths repeat those inside the clips, so a clip whose length is changed needs its state
    // changed as well.
    animator.addState({"Ready", 2.4f, true, gunmanReadyClip()});
    animator.addState({"Attack", 0.7f, false, gunmanAttackClip()});
    // 0.8 s of falling plus 0.4 s for the bounce and lying still gives 1.2 s, the same sum as in
    // gunmanDieClip. The state does not loop and no transition names it as its source, so he stays
    // on the ground.
    animator.addState({"Die", kGunmanFallSeconds + 0.4f, false, gunmanDieClip()});
    animator.addTransition({"", "Die", "", "Die", true, 0.1f});
    animator.addTransition({"Ready", "Attack", "", "Attack", true, 0.15f});
    animator.addTransition({"Attack", "Ready", "", "Attack", false, 0.25f});
    auto& voice = o.addComponent<engine::AudioSource>();
    // This source has no clip of its own; the death and firing sounds are given to EnemyAi
    // instead.
    voice.playOnAwake = false;
    auto& enemy = o.addComponent<EnemyAi>();
    enemy.hitPoints = health;
    enemy.die = engine::loadClip("enemy_die");
    enemy.firesound = engine::loadClip("enemy_fire");
    aimPoint(o);
    o.addComponent<engine::MinimapItem>().color = {0.9f, 0.1f, 0.1f, 1.0f};
    return o;
}

// Builds one soldier who may fight alone (squad null) or in a squad. Unlike the gunman, his
// colliders are on child parts and not on the root, he walks with a navigation agent, and his
// health is a component of its own.
engine::GameObject& tacticalSoldier(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                                    engine::Vector3 at, float yaw, float health, engine::GameObject* squad) {
    static const auto camo = paintOf("SoldierCamo", {0.3f, 0.35f, 0.22f, 1.0f});
    static const auto cloak = paintOf("SoldierCloak", {0.55f, 0.75f, 1.0f, 0.6f});
    static const auto gunMetal = paintOf("SoldierGun", {0.12f, 0.12f, 0.13f, 1.0f});
    auto& o = s.createObject(name, &parent);
    o.setLayer(layers::kEnemy);
    o.transform().setPosition(at);
    o.transform().setEulerAngles({0, yaw, 0});
    // Two hit boxes: the body and the head; both belong to the soldier's health.
    auto& body = part(o, "Body", engine::PrimitiveType::Capsule, {0, 0.8f, 0}, {0.8f, 0.8f, 0.8f}, camo);
    // The collider's numbers are shrunk by the part's 0.8 scale: radius 0.5 becomes 0.4 m and
    // height 2.0 becomes 1.6 m, so the body runs from the ground to 1.6 m. The head, 0.5 * 0.3 =
    // 0.15 m in radius at 1.75 m, carries on from 1.6 to 1.9 m without a gap or an overlap.
    auto& bodyBox = body.addComponent<engine::CapsuleCollider>();
    bodyBox.setRadius(0.5f);
    bodyBox.setHeight(2.0f);
    body.addComponent<ai::HitBox>();
    auto& head = part(o, "Head", engine::PrimitiveType::Sphere, {0, 1.75f, 0}, {0.3f, 0.3f, 0.3f}, camo);
    head.addComponent<engine::SphereCollider>().setRadius(0.5f);
    head.addComponent<ai::HitBox>();
    // The soldier's model draws him (his gun in his raised hands); the hit boxes' shapes stay
    // hidden, the body's showing only as the cloak while he is invincible.
    body.getComponent<engine::MeshRenderer>()->setEnabled(false);
    head.getComponent<engine::MeshRenderer>()->setEnabled(false);
    auto& model = s.createObject("Model", &o);
    model.setLayer(o.layer());
    dress(model, Look::Soldier);
    model.getComponent<engine::MeshRenderer>()->modelOffset = {};
    part(model, "Gun", engine::PrimitiveType::Cube, {0.3f, EnemyAi::kGunHeight, 0.55f}, {0.08f, 0.11f, 0.7f},
         gunMetal);
    // He shares the gunman's ready clip, which works only because his drawn body is also a child
    // called "Model". There is just this one state, so the animator has no parameters or
    // transitions.
    o.addComponent<engine::Animator>().addState({"Ready", 2.4f, true, gunmanReadyClip()});

    auto& agent = o.addComponent<engine::NavMeshAgent>();
    agent.speed = 3.0f;
    // Radius and height match the hit boxes: 0.4 m is the body's scaled radius and 1.9 m the top
    // of the head.
    agent.radius = 0.4f;
    agent.height = 1.9f;
    agent.stoppingDistance = 1.0f;
    agent.updateRotation = false;  // the soldier turns itself, to its target while it fights
    auto& hp = o.addComponent<ai::SoldierHealth>();
    // Both values are set so that he starts at full health.
    hp.maxHealth = health;
    hp.health = health;
    auto& soldier = o.addComponent<ai::TacticalSoldier>();
    // The Squad component must already be on the object passed in, so addSquad has to run before
    // the first soldier is built.
    if (squad != nullptr) soldier.squad = squad->getComponent<ai::Squad>();
    o.addComponent<EnemyHealthFiller>();
    auto& spawner = o.addComponent<PickupSpawner>();
    spawner.body = &o.transform();
    // The drop gets a holder made in the world, not under the soldier, so it does not depend on
    // his object staying. The lambda captures nothing of him and takes the place from its
    // argument; the rotation is ignored.
    spawner.pickups.push_back(
        [](engine::World& w, const engine::Vector3& p, const engine::Quaternion&) -> engine::GameObject& {
            auto& holder = w.createObject("Drop");
            return ammoPickup(holder.scene(), holder, 30, p);
        });
    auto& look = o.addComponent<InvincibilityCloak>();
    look.targetRenderer = body.getComponent<engine::MeshRenderer>();
    look.normalMaterial = camo;
    look.invincibilityMaterial = cloak;
    look.onlyCloaked = true;
    // The cloak works on two things: the hidden capsule, which swaps between camouflage and the
    // see-through paint, and the drawn model, passed here.
    look.blinking = &model;
    o.addComponent<EnemySoldierHooks>();
    // On the body part and not on the root, because that is where the collider is.
    aimPoint(body);
    o.addComponent<engine::MinimapItem>().color = {0.9f, 0.1f, 0.1f, 1.0f};
    return o;
}

// Kept apart from squadMembers because the two sides need each other: soldiers look up the Squad
// while they are being built, and the member list can be filled only once they exist.
void addSquad(engine::GameObject& holder) {
    holder.addComponent<ai::Squad>();
}

// Call once, after the last soldier has been added. Only direct children of the holder are looked
// at, so a soldier nested deeper is not listed, and children that are not soldiers are passed
// over. A holder without a Squad is left as it is.
void squadMembers(engine::GameObject& holder) {
    auto* squad = holder.getComponent<ai::Squad>();
    if (squad == nullptr) return;
    auto& setter = holder.addComponent<SquadMemberSetter>();
    setter.captain = squad;
    for (engine::Transform* child : holder.transform().children()) {
        if (auto* soldier = child->gameObject().getComponent<ai::TacticalSoldier>())
            setter.squadMembers.emplace_back(soldier);
    }
}

namespace {

// Heading in degrees from one point to the other, ignoring height: 0 looks along +z and 90 along
// +x. From (0, 0, 0) to (10, 5, 0) it is atan2(10, 0), which is 90. Points straight above each
// other, or equal, have no heading and give 0.
float yawAlong(engine::Vector3 from, engine::Vector3 to) {
    const engine::Vector3 way = to - from;
    return way.x == 0.0f && way.z == 0.0f ? 0.0f : std::atan2(way.x, way.z) * 57.2957795f;
}

// Adds a new source at every call, so an object can carry several, as the helicopter does. Callers
// keep the address of the one returned, since looking a source up by its type could not tell them
// apart.
engine::AudioSource& oneShots(engine::GameObject& o, const char* clip) {
    auto& source = o.addComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.spatial = true;
    source.setClip(engine::loadClip(clip));
    return source;
}

// The gang's driver at the wheel: the gang model sitting, his probe line over the roof ahead.
engine::GameObject& gangDriver(engine::Scene& s, engine::GameObject& car) {
    auto& d = s.createObject("Driver", &car);
    d.setLayer(layers::kIgnoreRaycast);                      // the car's own box takes the shots
    d.transform().setLocalPosition({-0.4f, 0.42f, -0.15f});  // his hips on the seat
    auto& look = d.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Capsule, nullptr);
    look.model = modelOf(Look::GangMember);
    look.modelScale = {1.0f, 1.0f, 1.0f};
    // The object's origin is at his hips while the model's is at its feet, so the model is drawn
    // 0.9 m lower.
    look.modelOffset = {0, -0.9f, 0};
    // The sitting pose is set on the renderer because none of the driver's three clips keys the
    // legs; a clip that did would compete with it.
    look.setNodeRotation("LegL", engine::Quaternion::euler(-80.0f, 0.0f, -3.0f));
    look.setNodeRotation("LegR", engine::Quaternion::euler(-80.0f, 0.0f, 3.0f));
    auto& animator = d.addComponent<engine::Animator>();
    animator.addParameter("Chase", engine::AnimatorParameterType::Bool);
    animator.addParameter("Stopped", engine::AnimatorParameterType::Bool);
    animator.addState({"Drive", 1.6f, true, gangDriverDriveClip()});
    animator.addState({"Chase", 0.8f, true, gangDriverChaseClip()});
    animator.addState({"Stopped", 1.2f, true, gangDriverStoppedClip()});
    // No transition leads back to Drive. Once the chase has begun, clearing "Chase" does not put
    // his hands back on the wheel.
    animator.addTransition({"", "Stopped", "", "Stopped", true, 0.2f});
    animator.addTransition({"Drive", "Chase", "", "Chase", true, 0.25f});
    auto& from = s.createObject("ProbeStart", &d);
    // Measured from the driver, who sits at 0.42 up and 0.15 back: in the car's space the probe
    // line runs 2.32 m up, from 2.45 to 4.45 m ahead.
    from.transform().setLocalPosition({0, 1.9f, 2.6f});
    auto& to = s.createObject("ProbeEnd", &d);
    to.transform().setLocalPosition({0, 1.9f, 4.6f});
    auto& watch = d.addComponent<EnemyChaseScript>();
    watch.start = &from.transform();
    watch.end = &to.transform();
    return d;
}

}  // namespace

// The route needs at least two points: the first places the car and the second turns it. The speed
// comes from the route as well, while health and stopping distance are the caller's.
engine::GameObject& gangCar(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                            const RouteDescription& r, float health, float stopDistance) {
    static const auto smokeGrey = paintOf("GangCarSmoke", {0.25f, 0.25f, 0.25f, 0.8f});
    const engine::Vector3 from = r.points.front();
    auto& o = car(s, name, &parent, from + engine::Vector3{0, 0.2f, 0}, yawAlong(from, r.points[1]));
    o.setLayer(layers::kEnemy);
    // Reaches only the children the car has at this moment. The driver is added later and so keeps
    // his own layer, which lets shots pass him; moving this loop below him would undo that.
    for (engine::Transform* part : o.transform().children()) part->gameObject().setLayer(layers::kEnemy);
    auto& ai = o.addComponent<engine::carphysics::CarAIController>();
    ai.waypoints = r.points;
    ai.loop = false;
    // For example, 20 m/s in the table becomes 72 km/h here.
    ai.targetSpeed = r.speed * 3.6f;  // m/s in the tables, km/h in the package
    dress(o, Look::GangCar);
    vehicleSounds(o, kCarEngine);
    o.addComponent<engine::MinimapItem>().color = {0.9f, 0.1f, 0.1f, 1.0f};
    o.addComponent<StartEnemy>();
    auto& stop = o.addComponent<StopCar>();
    stop.Dis = stopDistance;
    auto& smoke = s.createObject("Smoke", &o);
    smoke.transform().setLocalPosition({0, 1.1f, 1.5f});  // from under the bonnet
    auto& puff = smoke.addComponent<engine::ParticleSystem>();
    puff.startColor = {0.3f, 0.3f, 0.3f, 0.7f};
    puff.startSpeed = 2.5f;
    puff.startLifetime = 2.0f;
    puff.startSize = 1.2f;
    puff.emissionRate = 20.0f;
    puff.burstCount = 8;  // a cloud at once, then the steady plume
    auto& cloud = s.createObject("Cloud", &smoke);
    cloud.transform().setLocalScale({1.3f, 0.8f, 1.3f});
    cloud.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Sphere, smokeGrey).castShadows = false;
    // Switched off after it is fully built, so neither cloud nor plume shows until the object is
    // set active; GangCar holds the pointer to it.
    smoke.setActive(false);
    auto& gang = o.addComponent<GangCar>();
    gang.health = health;
    gang.hitSound = &oneShots(o, "impact_metal");
    gang.smoke = &smoke;
    gang.driver = &gangDriver(s, o);
    aimPoint(o);
    return o;
}

// Builds the helicopter with its gunfire, explosion and smoke already in place but switched off,
// so the scripts only have to turn them on. The step object is passed on to EnemyHelicopter
// unchanged.
engine::GameObject& gangHelicopter(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                                   const HelicopterDescription& d, engine::GameObject* step) {
    static const auto gangPaint = paintOf("GangHeliPaint", {0.16f, 0.16f, 0.17f, 1.0f});
    static const auto flashLook = paintOf("GangHeliFlash", {1.0f, 0.85f, 0.3f, 1.0f});
    static const auto fire = paintOf("GangHeliExplosion", {1.0f, 0.45f, 0.1f, 0.9f});
    static const auto smokeGrey = paintOf("GangHeliSmoke", {0.25f, 0.25f, 0.25f, 0.8f});
    auto& o = s.createObject(name, &parent);
    o.setLayer(layers::kEnemy);
    o.transform().setPosition(d.position);
    auto& hull = o.addComponent<engine::BoxCollider>();
    hull.setSize({2.2f, 2.0f, 5.0f});
    // With this centre the box covers 0.3 to 2.3 m in height and -2 to 3 m in length, so it
    // reaches further forward than back.
    hull.setCenter({0, 1.3f, 0.5f});
    auto& rb = o.addComponent<engine::Rigidbody>();
    rb.setMass(1500.0f);
    rb.setKinematic(true);  // flown by hand until it is shot down
    auto& look = o.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube, gangPaint);
    dress(o, Look::Helicopter);      // the airframe, its rotors turning
    // Must come after dress, so that the gang's model is the one left on the renderer.
    look.model = "gang_helicopter";  // in the gang's black and red
    auto& engineSound = o.addComponent<engine::AudioSource>();
    engineSound.setClip(engine::loadClip(kHeliEngine.clip));
    engineSound.loop = true;
    engineSound.spatial = true;
    o.addComponent<engine::MinimapItem>().color = {0.9f, 0.1f, 0.1f, 1.0f};

    // The gun under its nose, its flash shown for each burst.
    auto& gun = s.createObject("Gunfire", &o);
    gun.setLayer(layers::kIgnoreRaycast);
    gun.transform().setLocalPosition({0, 0.6f, 2.9f});
    gun.transform().setLocalScale({0.35f, 0.35f, 0.6f});
    gun.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Sphere, flashLook).castShadows = false;
    // The shot's source sits on the helicopter and not on the flash object, which is switched off
    // between bursts and would take its own sound with it.
    gun.addComponent<GunfireFlash>().sound = &oneShots(o, "enemy_fire");
    gun.setActive(false);

    auto& blast = s.createObject("Explosion", &o);
    blast.setLayer(layers::kIgnoreRaycast);
    blast.transform().setLocalPosition({0, 1.3f, 0});
    auto& burst = blast.addComponent<engine::ParticleSystem>();
    burst.startColor = {1.0f, 0.5f, 0.1f, 0.9f};
    burst.startSpeed = 6.0f;
    burst.startLifetime = 1.2f;
    burst.startSize = 1.6f;
    burst.burstCount = 40;
    // No steady emission: the blast is the single burst of 40 particles.
    burst.emissionRate = 0.0f;
    auto& ball = s.createObject("Fireball", &blast);
    ball.transform().setLocalScale({3.0f, 3.0f, 3.0f});
    ball.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Sphere, fire).castShadows = false;
    auto& bang = blast.addComponent<engine::AudioSource>();
    bang.setClip(engine::loadClip("explosion"));
    bang.spatial = true;
    auto& force = blast.addComponent<explosionForce>();
    // Taken from the health script's own constant, so the two delays stay equal if it is changed.
    force.waitTime = HelicopterHealthScript::kClearDelay;
    force.isPlayerFired = true;
    blast.setActive(false);

    auto& health = o.addComponent<HelicopterHealthScript>();
    health.helicopterHealth = d.health;
    health.Explosion = &blast;
    // StopCar is given the same flash object below, so two scripts can switch it; a change to how
    // one uses it affects the other.
    health.flush = &gun;
    auto& stop = o.addComponent<StopCar>();
    stop.Dis = d.distance;
    stop.flush = &gun;
    // Forced down: smoke from the engine cowling behind the rotor mast.
    auto& smoke = s.createObject("Smoke", &o);
    smoke.setLayer(layers::kIgnoreRaycast);
    smoke.transform().setLocalPosition({0, 2.4f, -0.8f});
    auto& puff = smoke.addComponent<engine::ParticleSystem>();
    puff.startColor = {0.3f, 0.3f, 0.3f, 0.7f};
    puff.startSpeed = 2.5f;
    puff.startLifetime = 2.5f;
    puff.startSize = 1.6f;
    puff.emissionRate = 20.0f;
    puff.burstCount = 10;
    auto& cloud = s.createObject("Cloud", &smoke);
    cloud.transform().setLocalScale({1.8f, 1.1f, 1.8f});
    cloud.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Sphere, smokeGrey).castShadows = false;
    smoke.setActive(false);

    // Filled in last because it ties together the smoke, the sounds, the stopper and the health
    // built above.
    auto& flight = o.addComponent<EnemyHelicopter>();
    flight.smoke = &smoke;
    flight.engineSound = &engineSound;
    flight.landingSound = &oneShots(o, "impact_metal");
    flight.height = d.height;
    flight.step = step;
    flight.stopper = &stop;
    flight.health = &health;
    aimPoint(o);
    return o;
}

// A bare marker: nothing is drawn and nothing collides, only the world position and the CoverPoint
// component count.
engine::GameObject& coverPoint(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                               engine::Vector3 at) {
    auto& o = s.createObject(name, &parent);
    o.transform().setPosition(at);
    o.addComponent<ai::CoverPoint>();
    return o;
}

namespace {
// "IsZoom" moves the crosshair's machine between its rest and its zoom onto an enemy, which the
// bars show (CrosshairZoom).
void crosshairZoom(engine::GameObject& crosshair, engine::Animator& machine) {
    // The states carry no clips and switch with no blend time; they serve as a flag that
    // CrosshairZoom can read from the machine. The caller has to add the "IsZoom" parameter.
    machine.addState({"Idle", 1.0f, true});
    machine.addState({CrosshairZoom::kZoomState, 1.0f, true});
    machine.addTransition({"", CrosshairZoom::kZoomState, "", "IsZoom", true, 0.0f});
    machine.addTransition({"", "Idle", "", "IsZoom", false, 0.0f});
    auto& zoom = crosshair.addComponent<CrosshairZoom>();
    zoom.animator = &machine;
    // Picks the bars by the start of their name: "BarLeft" would be taken, "Dot" and "HealthBar"
    // would not. The bars must be in place before this runs, as later ones are not picked up.
    for (engine::Transform* t : crosshair.transform().children())
        if (t->gameObject().name().rfind("Bar", 0) == 0)
            if (auto* r = t->gameObject().getComponent<engine::RectTransform>()) zoom.bars.emplace_back(r);
}
}  // namespace

// Sets up what a scene's enemies share. A rig without a camera is allowed: the crosshair check,
// its dot and its zoom are then left out, and the hit arrow is made but has no viewer.
void enemyKit(engine::Scene& s, LevelManager& lm, const PlayerRig& player, engine::GameObject& crosshair,
              engine::GameObject& onFootHud) {
    // The level manager receives the builder itself, so no bar exists yet at this point.
    lm.EnemyHealthCanves = enemyHealthBarTemplate();
    auto& gateSound = s.createObject("GateSound", &lm.gameObject()).addComponent<engine::AudioSource>();
    gateSound.playOnAwake = false;
    gateSound.setClip(engine::loadClip("gate_open"));
    lm.TrigerAudio = &gateSound;

    // The crosshair check probes from just before the player's camera to 200 m ahead of it.
    if (engine::GameObject* camera = player.camera) {
        // Both ends are children of the camera, so the line turns with the view without any code
        // to move it. Starting 0.6 m ahead, it is 199.4 m long.
        auto& from = s.createObject("CrosshairProbeStart", camera);
        from.transform().setLocalPosition({0, 0, 0.6f});
        auto& to = s.createObject("CrosshairProbeEnd", camera);
        to.transform().setLocalPosition({0, 0, 200.0f});
        auto& dot = s.createObject("Dot", &crosshair);
        auto& rect = dot.addComponent<engine::RectTransform>();
        rect.sizeDelta = {6, 6};
        auto& image = dot.addComponent<engine::Image>();
        image.raycastTarget = false;
        // The machine lives on the dot, while the CrosshairZoom that reads it is put on the
        // crosshair above it.
        auto& zoom = dot.addComponent<engine::Animator>();
        zoom.addParameter("IsZoom", engine::AnimatorParameterType::Bool);
        crosshairZoom(crosshair, zoom);
        auto& check = camera->addComponent<CheckEnemy>();
        check.crossHire = &image;
        check.start = &from.transform();
        check.end = &to.transform();
    }

    // The arrow that shows where the last hit came from.
    auto& arrow = s.createObject("DamageIndicator", &onFootHud);
    arrow.addComponent<engine::RectTransform>().sizeDelta = {28, 60};
    auto& arrowImage = arrow.addComponent<engine::Image>();
    // Alpha starts at 0, so the arrow is in the HUD but cannot be seen at first. It also takes no
    // pointer input, leaving the controls under it usable.
    arrowImage.color = {0.9f, 0.1f, 0.1f, 0.0f};
    arrowImage.raycastTarget = false;
    auto& indicator = arrow.addComponent<engine::damageindicator::DamageIndicator>();
    if (engine::GameObject* camera = player.camera) indicator.viewer = &camera->transform();
}

}  // namespace patrol::prefab
