#include "combat/gun_arm_pose.hpp"

#include "combat/weaponselector.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

namespace {
constexpr float kArmForward = -88.0f;  // about X: the hanging arm swings up to point ahead
constexpr float kArmOut = 22.0f;       // about the upright: out towards the gun hand's side
}  // namespace

engine::Quaternion GunArmPose::raised() {
    return engine::Quaternion::euler(0.0f, kArmOut, 0.0f) *
           engine::Quaternion::euler(kArmForward, 0.0f, 0.0f);
}

void GunArmPose::onStart() {
    if (inventory.get() == nullptr) inventory = gameObject().getComponent<weaponselector>();
    if (body.get() == nullptr) body = gameObject().getComponent<engine::MeshRenderer>();
}

bool GunArmPose::gunDrawn() const {
    const weaponselector* inv = inventory.get();
    if (inv == nullptr || inv->hideweapons) return false;
    for (const auto& gun : inv->Weapons) {
        const engine::Transform* t = gun.get();
        if (t != nullptr && t->gameObject().activeInHierarchy()) return true;
    }
    return false;
}

void GunArmPose::onLateUpdate() {
    engine::MeshRenderer* model = body.get();
    if (model == nullptr) return;
    const bool drawn = gunDrawn();
    if (drawn == raised_ && !model->nodeRotations().empty()) return;
    raised_ = drawn;
    model->setNodeRotation(arm, drawn ? raised() : engine::Quaternion::identity());
}

}  // namespace patrol
