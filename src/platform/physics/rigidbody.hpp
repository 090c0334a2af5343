#pragma once
// A body moved by the physics world. Dynamic bodies are integrated by Bullet and write their
// pose back to their Transform after each fixed step; a kinematic body follows its Transform
// (or movePosition/moveRotation) and pushes dynamic bodies out of its way. Forces are gathered
// and applied in the next fixed step, so their effect shows in velocity after that step.
#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/vector3.hpp"

namespace engine {

namespace detail {
struct BodyEntry;
struct PhysicsAccess;
}  // namespace detail

enum class ForceMode {
    Force,           // mass * distance / time^2, over the step
    Acceleration,    // distance / time^2, over the step, ignoring mass
    Impulse,         // mass * distance / time, at once
    VelocityChange,  // distance / time, at once, ignoring mass
};

/// Axes a body may not move or turn about.
enum RigidbodyConstraints : std::uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
};

class Rigidbody final : public Component {
public:
    /// Linear drag: the velocity loses drag * dt of itself each step.
    float drag = 0.0f;
    /// Angular drag, the same for the angular velocity.
    float angularDrag = 0.05f;
    bool useGravity = true;

    float mass() const { return mass_; }
    /// Masses at or below zero are refused (logged) and keep the old mass.
    void setMass(float mass);
    bool isKinematic() const { return kinematic_; }
    /// A kinematic body is moved by code only; switching back keeps its pose and starts at rest.
    void setKinematic(bool kinematic);
    std::uint32_t constraints() const { return constraints_; }
    void setConstraints(std::uint32_t constraints);
    bool freezeRotation() const { return (constraints_ & kFreezeRotation) == kFreezeRotation; }
    void setFreezeRotation(bool freeze);
    /// Centre of mass in the object's space.
    Vector3 centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(const Vector3& local);
    Vector3 worldCenterOfMass() const;

    /// Linear velocity in world space (for a kinematic body: its motion over the last step).
    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    /// Angular velocity in radians per second, world space.
    Vector3 angularVelocity() const;
    void setAngularVelocity(const Vector3& w);
    /// Velocity of a world point that moves with the body.
    Vector3 getPointVelocity(const Vector3& worldPoint) const;

    Vector3 position() const;
    Quaternion rotation() const;
    /// Moves a kinematic body to `p` during the next step (a teleport for a dynamic one).
    void movePosition(const Vector3& p);
    void moveRotation(const Quaternion& q);

    void addForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void addTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    /// A push away from `position`: full `force` at the centre, falling linearly to nothing at
    /// `radius` and none beyond (a radius of 0 pushes with full force at any distance). The
    /// direction is taken from a point `upwardsModifier` below the explosion, which lifts bodies.
    void addExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    bool isSleeping() const;
    void wakeUp();
    void sleep();

    void onEnable() override;
    void onDisable() override;

private:
    // Engine bookkeeping, kept by the physics world through detail::PhysicsAccess.
    friend struct detail::PhysicsAccess;
    struct PendingForce {
        Vector3 force;
        Vector3 torque;
        Vector3 point;
        bool atPoint = false;
        ForceMode mode = ForceMode::Force;
    };
    /// Velocities set before the body joined the world.
    Vector3 storedVelocity_, storedAngularVelocity_;

    void changed();

    float mass_ = 1.0f;
    bool kinematic_ = false;
    std::uint32_t constraints_ = kFreezeNone;
    Vector3 centerOfMass_;
    std::vector<PendingForce> pending_;
    detail::BodyEntry* entry_ = nullptr;  // owned by the physics world
};

}  // namespace engine
