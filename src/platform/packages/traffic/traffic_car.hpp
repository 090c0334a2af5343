#pragma once
// A street car of the traffic package. It drives its lane as a kinematic follower: it moves its
// own Transform along the lane at the lane's speed (a kinematic Rigidbody on it lets physics feel
// it), accelerates and brakes smoothly, and waits while something ahead is within its stopping
// distance. Once its Rigidbody is released to physics (the player took the car), it is no longer
// traffic and never steers the car again.
//
// What is ahead comes two ways. The car in front on the same lane is found every step by the
// lane's order of cars, exactly and for nearly nothing. Everything else (cross traffic at a
// junction, the player, a parked car, a roadblock) is found by a box cast ahead, which costs
// far more: each car casts once every kProbeSteps fixed steps, the cars of a lane taking turns,
// and in between counts the way it has driven off the distance the last cast found.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/vector3.hpp"
#include "platform/physics/physics_layers.hpp"

namespace engine {
class Rigidbody;
}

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
    void onEnable() override;
    void onDisable() override;
    void onFixedUpdate() override;

    /// Fixed steps between two box casts of one car (0.16 s at the default step).
    static constexpr int kProbeSteps = 8;

private:
    friend class TrafficLane;
    void place(const TrafficLane& l);
    void leaveLane();
    void syncLane();
    /// Distance to the nearest obstacle ahead of the front bumper, short of the car ahead on the
    /// lane (`laneGap` away), from the last box cast less the way driven since; a fresh cast
    /// when one is due.
    float obstacleAhead(float reach, float laneGap);

    float speed_ = 0.0f;
    bool waiting_ = false;
    bool retired_ = false;
    Ref<Rigidbody> body_;  // looked up once: released to physics, the car retires
    bool bodyLooked_ = false;
    Ref<TrafficLane> joined_;   // the lane whose order holds this car
    int orderOnLane_ = -1;      // place in the lane's sorted order, written by the lane
    int stepsToProbe_ = 0;      // fixed steps until the next box cast
    float obstacle_ = 1e30f;    // what the last cast found, less the way driven since
    float probedReach_ = 0.0f;  // how far that cast looked
    Vector3 heading_;           // the heading last placed with, and its rotation
    Quaternion facing_;
};

}  // namespace engine::traffic
