#pragma once
// A thrown or launched body the kit moves itself: a small sphere flying under gravity that
// sweeps its path through the physics world each frame, bounces off what it meets (losing
// speed), and explodes when its fuse runs out or, for rockets, on the first thing it touches.
// The explosion is the object `explosion` builds where the projectile was.
#include "platform/core/component.hpp"
#include "platform/math/vector3.hpp"
#include "platform/packages/weaponkit/object_factory.hpp"
#include "platform/physics/physics_layers.hpp"

namespace engine::weaponkit {

class Projectile final : public Behaviour {
public:
    Vector3 velocity;
    /// Downward acceleration (0 for a rocket).
    float gravity = 9.81f;
    float radius = 0.08f;
    /// Share of the speed into a surface that comes back out of it.
    float bounciness = 0.4f;
    /// Share of the speed along a surface lost at each bounce.
    float friction = 0.3f;
    /// Seconds from launch to the explosion.
    float fuse = 3.0f;
    bool explodeOnImpact = false;
    LayerMask mask = kDefaultRaycastLayers;
    ObjectFactory explosion;

    bool exploded() const { return exploded_; }
    int bounces() const { return bounces_; }
    bool resting() const { return resting_; }
    /// Explodes now (the fuse calls it; so does an impact).
    void explode();

    void onUpdate() override;

private:
    float age_ = 0.0f;
    int bounces_ = 0;
    bool resting_ = false;
    bool exploded_ = false;
};

}  // namespace engine::weaponkit
