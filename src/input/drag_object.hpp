#pragma once
// Pulls physics bodies around with the pointer: the middle button grabs the body under it (only
// a body on the very object hit, not one of its parents) at the point it was hit, and each step
// a force towards the pointer, in the camera's sideways and vertical directions and at most 100
// times the body's mass, drags it at that point until the button is let go.
#include "platform/core/component.hpp"
#include "platform/math/ray.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"

namespace patrol {

class DragObject final : public engine::Behaviour {
public:
    static constexpr int kDragButton = 2;
    static constexpr float kReach = 600.0f;
    static constexpr float kForcePerPixel = 0.1f;  ///< per unit of mass
    static constexpr float kMaxForce = 100.0f;     ///< times the mass

    engine::Ray mouseRay;
    engine::Vector3 localHitPoint;
    engine::Vector3 globalHitPoint;
    engine::Vector3 rbScreenPos;
    float distance = 0.0f;
    float forceMagnitude = 0.0f;
    engine::Vector3 direction;
    engine::Vector3 force;
    float forceXZ = 0.0f;
    engine::Vector3 resultantForce;

    bool dragging() const { return dragging_; }
    engine::Rigidbody* draggedBody() const { return body_.get(); }

    void onStart() override;
    void onUpdate() override;
    void onFixedUpdate() override;

private:
    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::Rigidbody> body_;
    bool dragging_ = false;
};

}  // namespace patrol
