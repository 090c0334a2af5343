/*
 * Poses the body model's arms from the state of the inventory. Each late update looks for the gun
 * that is out, turns the result into a pose number, and writes the two arm rotations when that
 * number differs from the last one. Nothing here changes the inventory, so the pose follows it by
 * polling.
 */
#include "combat/gun_arm_pose.hpp"

#include "combat/weaponselector.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

namespace {
// With these angles the right arm (side +1) gets -88 about X and +22 about the upright; the left
// (side -1) gets -88 and -22.
constexpr float kArmForward = -88.0f;  // about X: the hanging arm swings up to point ahead
constexpr float kArmOut = 22.0f;       // about the upright: out towards the gun hand's side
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

void GunArmPose::onLateUpdate() {
    engine::MeshRenderer* model = body.get();
    if (model == nullptr) return;
    const int pose = !gunDrawn() ? 0 : bothHands() ? 2 : 1;
    // pose_ starts at -1, so the first pass with a body writes both arms, even for the hanging
    // pose.
    if (pose == pose_) return;
    pose_ = pose;
    model->setNodeRotation(arm, pose >= 1 ? raised(1.0f) : engine::Quaternion::identity());
    model->setNodeRotation(otherArm, pose == 2 ? raised(-1.0f) : engine::Quaternion::identity());
}

}  // namespace patrol
