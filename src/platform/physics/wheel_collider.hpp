#pragma once
// A wheel made of a ray: each fixed step the physics world casts from the wheel's Transform
// down the body's up axis over suspensionDistance + radius, pushes the body up with a spring and
// damper, and passes on tyre forces at the contact: motor and brake along the wheel's heading,
// grip across it, both bounded by the load times the friction stiffness. Place it on a child of
// the car's Rigidbody; the ray ignores the car's own colliders and triggers.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/vector3.hpp"

namespace engine {

class Collider;
class Rigidbody;
namespace detail {
struct PhysicsAccess;
}

struct JointSpring {
    float spring = 35000.0f;  // newtons per metre of compression
    float damper = 4500.0f;   // newtons per metre per second
    /// Rest point along the travel: 0 fully extended, 1 fully compressed.
    float targetPosition = 0.5f;
};

struct WheelFrictionCurve {
    /// Friction coefficient multiplier (1 = dry asphalt).
    float stiffness = 1.0f;
};

struct WheelHit {
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    /// Suspension force, newtons.
    float force = 0.0f;
    /// Speed of the contact along and across the wheel, m/s.
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
    Collider* collider = nullptr;
};

class WheelCollider final : public Behaviour {
public:
    float radius = 0.35f;
    float mass = 20.0f;
    /// Suspension travel, metres.
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction;
    /// Drive torque, newton metres; negative drives backwards.
    float motorTorque = 0.0f;
    /// Braking torque, newton metres (never reverses the wheel).
    float brakeTorque = 0.0f;
    /// Steering, degrees about the body's up axis; positive turns right.
    float steerAngle = 0.0f;

    bool isGrounded() const { return grounded_; }
    /// The contact of the last step; false when the wheel is in the air.
    bool getGroundHit(WheelHit& hit) const;
    /// Revolutions per minute.
    float rpm() const { return rpm_; }
    /// Where the wheel is drawn: centre on the suspension and rotation with steer and spin.
    void getWorldPose(Vector3& position, Quaternion& rotation) const;
    /// The body the wheel pushes.
    Rigidbody* attachedRigidbody() const { return body_.get(); }

    void onEnable() override;
    void onDisable() override;

private:
    // Engine bookkeeping, kept by the physics world through detail::PhysicsAccess.
    friend struct detail::PhysicsAccess;
    struct State {
        float compression = 0.0f;  // metres
        float spin = 0.0f;         // degrees, for drawing
    };
    void setContact(bool grounded, const WheelHit& hit, float rpm);

    Ref<Rigidbody> body_;
    bool grounded_ = false;
    WheelHit hit_;  // collider kept in hitCollider_
    Ref<Collider> hitCollider_;
    float rpm_ = 0.0f;
    State state_;
};

}  // namespace engine
