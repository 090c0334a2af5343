#pragma once
// The boat-physics package's drive: a propeller at the stern and a rudder behind it. The
// propeller pushes the hull along its heading while the propeller is under the water (a boat
// lifted clear of it races its engine for nothing); the rudder turns the hull as the water flows
// past it, so it turns hardest at speed, backwards when going astern, and a little at rest from
// the propeller's wash. The keel holds the hull to its heading: the water takes most of the
// sideways slide each second. With the water's drag (BoatBuoyancy) the push sets the top speed:
// a hull that the water slows by k of its speed per second tops out at `thrust` / k.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector3.hpp"
#include "platform/physics/rigidbody.hpp"

namespace engine::boat {

class BoatBuoyancy;

class BoatPropeller final : public Behaviour {
public:
    /// Where the propeller turns, in the boat's own frame.
    Vector3 propellerPoint{0.0f, -0.3f, -3.2f};
    /// Acceleration the propeller gives the hull at full throttle ahead, m/s^2.
    float thrust = 6.0f;
    /// Share of `thrust` going astern.
    float reverseShare = 0.5f;
    /// Turn rate at full rudder once the water flows past at `rudderSpeed` or more, degrees/s.
    float turnRate = 40.0f;
    /// Speed through the water at which the rudder has its full bite, m/s.
    float rudderSpeed = 8.0f;
    /// Share of the full turn rate the propeller's wash gives at rest under throttle.
    float washTurnShare = 0.3f;
    /// How fast the hull takes up the rudder's turn rate, per second.
    float turnResponse = 3.0f;
    /// Share of the sideways slide the keel takes per second.
    float keelGrip = 2.5f;

    /// The water: a component that is a WaterSurface (as for BoatBuoyancy).
    Ref<Component> water;

    /// The helm: `steer` and `throttle` in [-1, 1] (right and ahead are positive).
    void setAxes(float steer, float throttle);
    float steer() const { return steer_; }
    float throttle() const { return throttle_; }
    /// Speed along the heading, km/h (negative astern).
    float speed() const;
    /// True when the propeller was under the water at the last step.
    bool propellerWet() const { return wet_; }

    void onStart() override;
    void onFixedUpdate() override;

private:
    Ref<Rigidbody> body_;
    Ref<BoatBuoyancy> hull_;
    float steer_ = 0.0f;
    float throttle_ = 0.0f;
    bool wet_ = false;
};

}  // namespace engine::boat
