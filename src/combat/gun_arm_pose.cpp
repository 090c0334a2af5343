#include "combat/gun_arm_pose.hpp"

#include <algorithm>

#include "combat/playerrotate.hpp"
#include "combat/weaponselector.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/physics_world.hpp"

namespace patrol {

namespace {
constexpr float kArmForward = -88.0f;  // about X: the hanging arm swings up to point ahead
constexpr float kArmOut = 22.0f;       // about the upright: out towards the gun hand's side
// The aim ray starts at the camera behind the officer: a point it meets behind or beside the gun
// is taken this far ahead of the gun along the ray instead, so the gun never turns back.
constexpr float kNearestAhead = 1.0f;
// Where the officers' models hang their right arm, in the body's space (the left mirrored).
constexpr engine::Vector3 kShoulder{0.31f, 1.45f, 0.0f};
}  // namespace

engine::Quaternion GunArmPose::raised(float side) {
    return engine::Quaternion::euler(0.0f, kArmOut * side, 0.0f) *
           engine::Quaternion::euler(kArmForward, 0.0f, 0.0f);
}

void GunArmPose::onStart() {
    if (inventory.get() == nullptr) inventory = gameObject().getComponent<weaponselector>();
    if (body.get() == nullptr) body = gameObject().getComponent<engine::MeshRenderer>();
}

const engine::GameObject* GunArmPose::drawnGun() const {
    const weaponselector* inv = inventory.get();
    if (inv == nullptr || inv->hideweapons) return nullptr;
    // The first active entry wins; empty slots are skipped.
    for (const auto& gun : inv->Weapons) {
        const engine::Transform* t = gun.get();
        if (t != nullptr && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

bool GunArmPose::gunDrawn() const {
    return drawnGun() != nullptr;
}

bool GunArmPose::bothHands() const {
    const engine::GameObject* gun = drawnGun();
    if (gun == nullptr) return false;
    for (const engine::Transform* t : gun->transform().children())
        if (t->gameObject().name() == "ModelLeft") return true;
    return false;
}

engine::Quaternion GunArmPose::pointGuns(const engine::GameObject& gun) {
    engine::Transform* rig = gunRig.get();
    const engine::weaponkit::RayFirer* firer = aimRay.get();
    if (rig == nullptr || firer == nullptr) return engine::Quaternion::identity();
    const engine::Vector3 from = firer->transform().position();
    const engine::Vector3 along = firer->transform().forward();
    float reach = firer->range;
    engine::RaycastHit hit;
    if (world().service<engine::PhysicsWorld>().raycast(from, along, &hit, firer->range, firer->mask,
                                                        engine::QueryTriggerInteraction::Ignore))
        reach = hit.distance;
    const float gunAlong = engine::Vector3::dot(gun.transform().position() - from, along);
    aimPoint_ = from + along * std::max(reach, gunAlong + kNearestAhead);
    // The rig turns about its own origin while the gun sits out from it: the gun's line is aimed
    // from where the gun is, which the turn itself barely moves.
    const engine::Vector3 muzzleLine = aimPoint_ - gun.transform().position();
    if (muzzleLine.sqrMagnitude() > 1e-6f) rig->setRotation(engine::Quaternion::lookRotation(muzzleLine));
    return transform().rotation().inverse() * rig->rotation();
}

engine::Quaternion GunArmPose::reachFor(const engine::GameObject& gun, const char* grip, float side) const {
    // The arm hangs down its node; turned from there to the grip, the hand closes on it wherever
    // the gun's pose (rest, aim, run) and its turn to the aim point have put it.
    for (const engine::Transform* t : gun.transform().children()) {
        if (t->gameObject().name() != grip) continue;
        const engine::Vector3 at = transform().inverseTransformPoint(t->position());
        const engine::Vector3 shoulder{kShoulder.x * side, kShoulder.y, kShoulder.z};
        const engine::Vector3 reach = at - shoulder;
        if (reach.sqrMagnitude() < 1e-6f) break;
        return engine::Quaternion::fromToRotation(engine::Vector3{0, -1, 0}, reach.normalized());
    }
    return raised(side);
}

void GunArmPose::onLateUpdate() {
    if (const auto* look = gameObject().getComponent<playerrotate>(); look != nullptr && look->climbing)
        return;
    const engine::GameObject* gun = drawnGun();
    if (gun != nullptr) {
        pointGuns(*gun);
    } else if (engine::Transform* rig = gunRig.get()) {
        rig->setLocalRotation(engine::Quaternion::identity());
    }
    engine::MeshRenderer* model = body.get();
    if (model == nullptr) return;
    const bool both = gun != nullptr && bothHands();
    model->setNodeRotation(arm,
                           gun != nullptr ? reachFor(*gun, "Model", 1.0f) : engine::Quaternion::identity());
    model->setNodeRotation(otherArm,
                           both ? reachFor(*gun, "ModelLeft", -1.0f) : engine::Quaternion::identity());
}

}  // namespace patrol
