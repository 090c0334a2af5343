#include "input/touch_pads.hpp"

#include <algorithm>
#include <cmath>

#include "missions/level_manager.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "vehicles/heli_movement.hpp"
#include "vehicles/heli_movement_multiple_pads.hpp"

namespace patrol {

void TouchPads::onEnable() {
    world().service<engine::Input>().addSource(*this);
}

void TouchPads::onStart() {
    // Out of sight until the first touch (the visuals are set after the component is added).
    if (!inUse_) show(false);
}

void TouchPads::onDisable() {
    if (auto* input = world().findService<engine::Input>()) input->removeSource(*this);
}

bool TouchPads::flying() const {
    if (!inUse_) return false;
    for (const Helicopter& h : helicopters) {
        if (const HeliMovement_MultiplePads* flight = h.pads.get();
            flight != nullptr && flight->gameObject().activeInHierarchy())
            return true;
    }
    return false;
}

void TouchPads::sample(engine::InputFrame& frame, float unscaledDeltaTime) {
    const MultiplePads* p = pads.get();
    if (!inUse_ || p == nullptr || flying()) return;
    // The pads' values are those of the last frame tick: the frame's input is merged before it.
    // Riding, the right pad's up and down is a throttle as well (steer on the left, throttle on
    // the right, as the first level's pages teach), whichever pad is pushed further.
    const LevelManager* lm = LevelManager::Instance();
    const bool riding = lm != nullptr && !lm->IsEqipedMode;
    const float throttle = riding && std::fabs(p->Y_R) > std::fabs(p->Y_L) ? p->Y_R : p->Y_L;
    frame.axes["Horizontal"] = p->X_L;
    frame.axes["Vertical"] = throttle;
    frame.axes["Mouse X"] = p->X_R * kLookRate * unscaledDeltaTime;
    if (!riding) frame.axes["Mouse Y"] = p->Y_R * kLookRate * unscaledDeltaTime;
}

void TouchPads::onUpdate() {
    if (!inUse_ && world().service<engine::Input>().touchCount() > 0) {
        inUse_ = true;
        show(true);
    }
    chooseFlight();
}

void TouchPads::onLateUpdate() {
    followMainCamera();
    if (inUse_) {
        engine::Input& input = world().service<engine::Input>();
        input.setTouchLook(false);
        input.setTouchMove(false);
    }
}

void TouchPads::show(bool on) {
    if (shown_ == on) return;
    shown_ = on;
    for (const auto& v : visuals) {
        if (engine::GameObject* o = v.get()) o->setActive(on);
    }
}

void TouchPads::chooseFlight() {
    for (const Helicopter& h : helicopters) {
        HeliMovement* axes = h.axes.get();
        HeliMovement_MultiplePads* byPads = h.pads.get();
        if (byPads == nullptr) continue;
        if (byPads->enabled() == inUse_ && (axes == nullptr || axes->enabled() != inUse_)) continue;
        byPads->setEnabled(inUse_);
        if (axes != nullptr) axes->setEnabled(!inUse_);
        if (auto* body = byPads->gameObject().getComponent<engine::Rigidbody>())
            body->setMass(inUse_ ? h.padsMass : h.axesMass);
    }
}

void TouchPads::followMainCamera() {
    engine::GameObject* o = holder.get();
    engine::Camera* camera = engine::Camera::main();
    if (o == nullptr || camera == nullptr) return;
    engine::Transform& cam = camera->transform();
    if (o->transform().parent() != &cam) o->transform().setParent(&cam, false);
    // The pads are laid out for one field of view; a narrower one (aiming) would draw them larger
    // and farther out. Set back as far as the view narrows, they keep their place and size on the
    // screen, and the touches are read at that depth.
    const float depth = padDepthFor(camera->fieldOfView());
    engine::Vector3 at = o->transform().localPosition();
    if (at.z != depth) {
        at.z = depth;
        o->transform().setLocalPosition(at);
    }
    if (MultiplePads* p = pads.get()) p->distCam = depth;
}

float TouchPads::padDepthFor(float fieldOfView) const {
    constexpr float kHalfDegreeInRadians = 3.14159265f / 360.0f;
    const float now = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * kHalfDegreeInRadians);
    return layoutDepth * std::tan(layoutFieldOfView * kHalfDegreeInRadians) / now;
}

}  // namespace patrol
