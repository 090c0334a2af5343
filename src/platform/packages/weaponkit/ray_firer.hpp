#pragma once
// The ray-firing component: a gun's barrel. It sits on an object that looks where the gun
// shoots (the player's camera), and each fire() casts `projectilecount` rays from its position
// along its forward direction, bent by up to `inaccuracy` along its up and right directions.
// Every hit pushes the body it hit, sends "Damage" upwards from the collider it hit (with the
// hit point in the HitReport), places an impact effect chosen by the hit object's tag and shows
// a tracer from the muzzle. Each shot also kicks the crosshair to 1.5 times its size.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector3.hpp"
#include "platform/packages/weaponkit/object_factory.hpp"
#include "platform/physics/physics_layers.hpp"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

namespace engine::weaponkit {

/// An impact effect for hits on objects with a tag.
struct ImpactEffect {
    std::string tag;
    ObjectFactory make;
};

/// One ray of the last shot.
struct ShotRay {
    Vector3 origin;
    Vector3 direction;
    bool hit = false;
    Vector3 point;
    Ref<GameObject> hitObject;
};

class RayFirer final : public Behaviour {
public:
    // Written by the gun that uses this barrel.
    float inaccuracy = 0.02f;
    float damage = 50.0f;
    float range = 100.0f;
    float force = 500.0f;
    int projectilecount = 1;
    /// Where the tracer starts (the drawn gun's muzzle); the firer itself when unset.
    Ref<GameObject> currentmuzzle;

    /// Layers the rays hit (scene data: everything but the shooter's own).
    LayerMask mask = kDefaultRaycastLayers;
    /// Effects by tag of the hit object; `defaultImpact` for any other tag (may be empty).
    std::vector<ImpactEffect> impactEffects;
    ObjectFactory defaultImpact;
    /// Seconds a tracer stays visible.
    float tracerSeconds = 0.05f;
    /// The crosshair that swells on each shot, and how fast (scale per second) it eases back.
    Ref<GameObject> crosshair;
    float crosshairKick = 1.5f;
    float crosshairRecovery = 4.0f;

    /// Fires one shot; refused (0) while the time scale is below 0.1. Returns the rays that hit.
    int fire();
    /// The rays of the last shot.
    const std::vector<ShotRay>& lastShot() const { return lastShot_; }
    int shotsFired() const { return shots_; }
    /// The direction the next ray leaves in (prepared every frame).
    Vector3 preparedDirection() const { return prepared_; }

    void onStart() override;
    void onUpdate() override;

private:
    Vector3 spreadDirection() const;
    void showTracer(const Vector3& from, const Vector3& to);

    Vector3 prepared_ = Vector3::forward();
    std::vector<ShotRay> lastShot_;
    int shots_ = 0;
    Ref<LineRenderer> tracer_;
    double tracerUntil_ = 0.0;
    Vector3 crosshairRest_ = Vector3::one();
    bool crosshairRestKnown_ = false;
};

}  // namespace engine::weaponkit
