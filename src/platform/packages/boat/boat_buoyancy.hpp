#pragma once
// The boat-physics package's floating body. A few points of the hull (in the boat's own frame)
// each carry an equal share of the hull's lift. Each physics step every point asks the water for
// its surface height; a point under the surface is pushed up with its share of `buoyancy` times
// how deep it is, as a fraction of `pointDepth` (a point at that depth or deeper pushes with its
// whole share), and its up-and-down motion is damped. Pushing at the points, not the middle,
// rights the boat and lets a bow wave lift the bow. The hull in the water is also held back:
// the body's velocity and spin lose `waterDrag` and `angularWaterDrag` of themselves per second
// in proportion to how much of the hull is under water, so a boat left to itself glides to a
// stop and a boat out of the water flies on freely.
//
// A boat of mass m floats where the submerged fraction carries it: f = m g / buoyancy; a heavier
// load sinks it deeper, and beyond `buoyancy` it goes under.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector3.hpp"
#include "platform/physics/rigidbody.hpp"

namespace engine::boat {

class BoatBuoyancy final : public Behaviour {
public:
    /// Hull points in the boat's own frame; each lifts an equal share.
    std::vector<Vector3> floatPoints;
    /// The whole hull's lift when every point is at `pointDepth` or deeper, newtons.
    float buoyancy = 20000.0f;
    /// How deep a point must be to lift its whole share, metres.
    float pointDepth = 0.5f;
    /// Damping of each submerged point's vertical speed, newtons per (m/s) for the whole hull.
    float heaveDamping = 2000.0f;
    /// Share of the velocity the water takes per second with the hull fully in it.
    float waterDrag = 0.5f;
    /// Share of the spin the water takes per second with the hull fully in it.
    float angularWaterDrag = 1.0f;

    /// The water this boat floats on: a component that is a WaterSurface. None (or any other
    /// component) means the boat is not on water.
    Ref<Component> water;
    /// How much of the hull was under water at the last step, 0 to 1.
    float submergedFraction() const { return submerged_; }

    void onStart() override;
    void onFixedUpdate() override;

private:
    Ref<Rigidbody> body_;
    float submerged_ = 0.0f;
};

}  // namespace engine::boat
