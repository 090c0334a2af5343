#pragma once
// A walking capsule that moves only when told to. move() sweeps the capsule through the world
// and slides along whatever blocks it (collide and slide, up to a few bounces), climbs steps up
// to stepOffset, treats surfaces steeper than slopeLimit as walls and reports where it touched.
// It takes part in triggers like a kinematic body and blocks dynamic bodies, but does not push
// them. It is a collider itself, so casts hit it.
//
// A move gathers once, from the broadphase, the colliders near its path and then sweeps and
// tests the capsule against them with exact capsule-box, capsule-sphere and capsule-capsule
// distances (character_controller_geometry); only triangle meshes go through Bullet's general
// convex sweep.
#include <cstdint>

#include "platform/physics/collider.hpp"
#include "platform/physics/physics_layers.hpp"

namespace engine {

namespace detail {
struct MoveQuery;
}

/// Where the capsule touched during the last move.
enum CollisionFlags : std::uint32_t {
    kCollidedNone = 0,
    kCollidedSides = 1u << 0,
    kCollidedAbove = 1u << 1,
    kCollidedBelow = 1u << 2,
};

class CharacterController final : public Collider {
public:
    /// Steepest walkable slope, degrees.
    float slopeLimit = 45.0f;
    /// Tallest step climbed without jumping.
    float stepOffset = 0.3f;
    /// Gap kept between the capsule and what it touches.
    float skinWidth = 0.04f;
    /// Moves shorter than this are ignored.
    float minMoveDistance = 0.0f;

    float height() const { return height_; }
    /// Heights below twice the radius are raised to it.
    void setHeight(float height);
    float radius() const { return radius_; }
    void setRadius(float radius);

    /// Moves by `motion` (world units), sliding along obstacles. Returns where it touched; a move
    /// of nothing keeps the contacts of the last one.
    std::uint32_t move(const Vector3& motion);
    /// Moves by speed * deltaTime horizontally, with a downward pull; returns isGrounded().
    bool simpleMove(const Vector3& speed);
    /// True when the last move touched walkable ground below.
    bool isGrounded() const { return (flags_ & kCollidedBelow) != 0; }
    std::uint32_t collisionFlags() const { return flags_; }
    /// The capsule's actual motion over the last move, per second.
    Vector3 velocity() const { return velocity_; }
    /// Whether a capsule of `height` would fit where the controller stands now (standing up
    /// under a low ceiling does not).
    bool fitsHeight(float height) const;

    ColliderShape shape() const override;

private:
    Vector3 slide(const detail::MoveQuery& q, Vector3 position, Vector3 motion, int bounces,
                  bool horizontalPass, std::uint32_t& flags) const;
    bool sweep(const detail::MoveQuery& q, const Vector3& from, const Vector3& to, float& fraction,
               Vector3& normal) const;
    Vector3 depenetrate(const detail::MoveQuery& q, Vector3 position) const;

    float height_ = 2.0f;
    float radius_ = 0.5f;
    std::uint32_t flags_ = kCollidedNone;
    Vector3 velocity_;
};

}  // namespace engine
