#include "combat/climb_pose.hpp"

#include <cmath>

#include "combat/playerrotate.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

namespace {
constexpr float kReachUp = -155.0f;  // about X: the hanging arm swung up over the head
constexpr float kReachSwing = 18.0f;
constexpr float kKnee = -45.0f;  // about X: a thigh raised to the next rung
constexpr float kTwoPi = 6.2831853f;
}  // namespace

engine::Quaternion ClimbPose::reach(float swing) {
    return engine::Quaternion::euler(kReachUp + kReachSwing * swing, 0.0f, 0.0f);
}

engine::Quaternion ClimbPose::step(float lift) {
    return engine::Quaternion::euler(kKnee * lift, 0.0f, 0.0f);
}

void ClimbPose::onStart() {
    if (rotate.get() == nullptr) rotate = gameObject().getComponent<playerrotate>();
    if (body.get() == nullptr) body = gameObject().getComponent<engine::MeshRenderer>();
}

void ClimbPose::onLateUpdate() {
    engine::MeshRenderer* model = body.get();
    const playerrotate* look = rotate.get();
    if (model == nullptr) return;
    if (look == nullptr || !look->climbing) {
        if (posed_) release();
        return;
    }
    posed_ = true;
    // One hand high while the other is low, the leg under the low hand raised.
    const float phase = std::sin(transform().position().y / stride * kTwoPi);
    model->setNodeRotation("ArmL", reach(phase));
    model->setNodeRotation("ArmR", reach(-phase));
    model->setNodeRotation("LegL", step(std::fmax(0.0f, -phase)));
    model->setNodeRotation("LegR", step(std::fmax(0.0f, phase)));
}

void ClimbPose::release() {
    posed_ = false;
    engine::MeshRenderer* model = body.get();
    for (const char* node : {"ArmL", "ArmR", "LegL", "LegR"})
        model->setNodeRotation(node, engine::Quaternion::identity());
    // A gun out is raised again by its own pose at its next late update.
}

}  // namespace patrol
