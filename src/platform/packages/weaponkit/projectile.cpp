/*
 * Moves a projectile by sweeping a sphere along each frame's path, bouncing or exploding on what
 * it meets. The fuse is tested before the resting check, so one that has come to rest still goes
 * off.
 */
#include "platform/packages/weaponkit/detail/projectile.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/physics_world.hpp"

namespace engine::weaponkit {

void Projectile::onUpdate() {
    if (exploded_) return;
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    age_ += dt;
    if (age_ >= fuse) {
        explode();
        return;
    }
    if (resting_) return;
    velocity.y -= gravity * dt;
    Vector3 position = transform().position();
    Vector3 step = velocity * dt;
    const auto& physics = world().service<PhysicsWorld>();
    // Up to two bounces in one frame, so a fast grenade in a corner does not tunnel.
    for (int pass = 0; pass < 2 && step.sqrMagnitude() > 1e-10f; ++pass) {
        const float length = step.magnitude();
        const Vector3 dir = step / length;
        RaycastHit hit;
        if (!physics.sphereCast(position, radius, dir, &hit, length, mask, QueryTriggerInteraction::Ignore)) {
            position += step;
            break;
        }
        // The small push along the normal lets the next sweep start clear of the surface.
        position += dir * hit.distance + hit.normal * 0.002f;
        if (explodeOnImpact) {
            transform().setPosition(position);
            explode();
            return;
        }
        ++bounces_;
        const Vector3 n = hit.normal;
        const Vector3 into = n * Vector3::dot(velocity, n);
        const Vector3 along = velocity - into;
        // With friction 0.2 and bounciness 0.5, a velocity of (4, -6, 0) on flat ground becomes
        // (3.2, 3, 0).
        velocity = along * (1.0f - friction) - into * bounciness;
        if (velocity.magnitude() < 0.5f && n.y > 0.7f) {
            velocity = {};
            resting_ = true;
            break;
        }
        // What is left of the frame is spent in the new direction; a hit a quarter of the way
        // leaves three quarters.
        step = velocity * (dt * (1.0f - hit.distance / length));
    }
    transform().setPosition(position);
}

void Projectile::explode() {
    if (exploded_) return;
    // Set before the factory runs, so a call back into explode() does nothing.
    exploded_ = true;
    if (explosion) explosion(world(), transform().position(), Quaternion::identity());
    world().destroy(gameObject());
}

}  // namespace engine::weaponkit
