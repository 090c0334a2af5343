#pragma once
// The car-physics package's AI driver: steers its car along a route of way-points and holds a
// target speed, slowing for the brake zones it is inside. It drives through the car controller
// on the same object, which asks it for inputs each fixed step while both are enabled.
#include <limits>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector3.hpp"

namespace engine::carphysics {

class BrakeZone;
class CarController;

class CarAIController final : public Behaviour {
public:
    /// The route, in world space, driven in order.
    std::vector<Vector3> waypoints;
    /// Back to the first way-point after the last; otherwise the car stops at the last.
    bool loop = true;
    /// Cruising speed, km/h.
    float targetSpeed = 50.0f;
    /// A way-point counts as reached within this distance (metres, on the ground plane).
    float reachDistance = 5.0f;

    /// Index of the way-point being driven to.
    int currentWaypoint() const { return index_; }
    /// True once the last way-point of a route without loop has been reached.
    bool finished() const { return finished_; }
    /// The lowest target speed of the active brake zones the car is in, or infinity.
    float zoneSpeedLimit() const;
    /// Starts the route again from its first way-point.
    void resetRoute();

    /// Sets the controller's inputs for this step (called by the controller).
    void drive(CarController& car);
    void enterZone(BrakeZone& zone);
    void leaveZone(BrakeZone& zone);

private:
    std::vector<Ref<BrakeZone>> zones_;
    int index_ = 0;
    bool finished_ = false;
};

}  // namespace engine::carphysics
