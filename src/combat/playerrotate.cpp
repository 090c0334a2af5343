#include "combat/playerrotate.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/event_system.hpp"

namespace patrol {

namespace {
constexpr float kSlowestTimeScale = 0.25f;
constexpr float kTurnRate = 125.0f;  // slerp factor per second: a frame of 8 ms or more arrives at once
}  // namespace

void playerrotate::onEnable() {
    // The rig comes back from a vehicle facing the way the vehicle faced: turn from there.
    if (started_) {
        originalRotation_ = transform().rotation();
        rotationX_ = 0.0f;
    }
}

void playerrotate::onStart() {
    originalRotation_ = transform().rotation();
    started_ = true;
}

void playerrotate::onUpdate() {
    if (engine::Time::timeScale() < kSlowestTimeScale) return;
    engine::Input& input = engine::Input::current();
    // Escape that a button took (the pause button, a page's close) is that button's alone.
    const auto* events = world().findService<engine::EventSystem>();
    if (input.getKeyDown(engine::Key::Escape) && (events == nullptr || !events->backKeyTaken())) {
        pause_ = !pause_;
        input.setCursorLocked(false);
        input.setCursorVisible(pause_);
    }
    sensitivity_ = input.getButton("Aim") ? aimSens : normalSens;
    rotationX_ += input.getAxis("Mouse X") * sensitivity_;
    if (rotationX_ < -360.0f) {
        rotationX_ += 360.0f;
    } else if (rotationX_ > 360.0f) {
        rotationX_ -= 360.0f;
    }
    rotationX_ = std::clamp(rotationX_, minimumX, maximumX);

    if (climbing && ladderforward.sqrMagnitude() > 0.0f) {
        targetRotation_ = engine::Quaternion::lookRotation(ladderforward, engine::Vector3::up());
        originalRotation_ = targetRotation_;
        rotationX_ = 0.0f;
    } else {
        targetRotation_ =
            engine::Quaternion::angleAxis(rotationX_, engine::Vector3::up()) * originalRotation_;
    }
    const float t = std::min(1.0f, kTurnRate * engine::Time::deltaTime());
    transform().setRotation(engine::Quaternion::slerp(transform().rotation(), targetRotation_, t));
}

void playerrotate::onDestroy() {
    // Leaving the scene (or quitting) never leaves the pointer captured.
    if (auto* input = world().findService<engine::Input>()) input->setCursorLocked(false);
}

}  // namespace patrol
