#pragma once
// What a collision callback receives. Pointers in these records are valid for the call only;
// a component that keeps one across frames stores a Ref.
#include <vector>

#include "platform/math/vector3.hpp"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

/// One point of contact, seen from the receiver.
struct ContactPoint {
    Vector3 point;
    /// Surface normal at the point, pointing from the other collider towards this one.
    Vector3 normal;
    /// Negative when the two shapes overlap.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// A contact between the receiver and another collider.
struct Collision {
    /// The other side of the contact.
    Collider* collider = nullptr;
    /// The other side's body, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    GameObject* gameObject = nullptr;
    /// Contact points (empty on exit).
    std::vector<ContactPoint> contacts;
    /// Velocity of the receiver relative to the other side, taken before the step.
    Vector3 relativeVelocity;
};

}  // namespace engine
