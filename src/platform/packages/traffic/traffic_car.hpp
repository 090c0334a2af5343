#pragma once
// A street car of the traffic package. It drives its lane as a kinematic follower: it moves its
// own Transform along the lane at the lane's speed (a kinematic Rigidbody on it lets physics feel
// it), accelerates and brakes smoothly, and waits while a box cast ahead finds something within
// its stopping distance. Once its Rigidbody is released to physics (the player took the car),
// it is no longer traffic and never steers the car again.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/physics/physics_layers.hpp"

namespace engine::traffic {

class TrafficLane;

class TrafficCar final : public Behaviour {
public:
    Ref<TrafficLane> lane;
    /// Distance along the lane, metres.
    float distance = 0.0f;
    /// Wanted speed, km/h (the lane's limit caps it).
    float cruiseSpeed = 40.0f;
    float acceleration = 3.0f;  // m/s^2
    float deceleration = 8.0f;  // m/s^2
    /// Space kept to what is ahead when stopped, metres.
    float gap = 2.5f;
    /// Size of the car, for the look-ahead box.
    float halfWidth = 0.9f;
    float halfLength = 2.1f;
    /// What the car waits for.
    LayerMask obstacleMask = kDefaultRaycastLayers;

    /// Current speed, m/s.
    float speed() const { return speed_; }
    /// True while something ahead holds the car.
    bool isWaiting() const { return waiting_; }
    /// True once the car has left the traffic (its body was released to physics).
    bool isRetired() const { return retired_; }
    /// Puts the car on `lane` at the lane point nearest to where it stands.
    void joinLane(TrafficLane& newLane);
    /// Puts the car `d` metres along its lane now.
    void setDistance(float d);

    void onStart() override;
    void onFixedUpdate() override;

private:
    void place(const TrafficLane& l);

    float speed_ = 0.0f;
    bool waiting_ = false;
    bool retired_ = false;
};

}  // namespace engine::traffic
