#pragma once
// Fills the city's lanes with street cars at the start of the scene: `carCount` cars spread over
// the lanes at least `spacing` apart, each tagged "ItsCar", numbered with a CarID and driving
// its lane. The game gives the car prefab through carFactory; without one a plain box car is built.
#include <functional>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace engine::traffic {

class TrafficLane;

class TrafficSpawner final : public Behaviour {
public:
    std::vector<Ref<TrafficLane>> lanes;
    int carCount = 10;
    /// Least distance between two cars placed on one lane, metres.
    float spacing = 15.0f;
    /// CarID numbers go round 0..idCount-1; 0 gives no CarID.
    int idCount = 0;
    /// Layer of the default cars.
    int carLayer = 0;
    /// Builds one street car (its body, colliders and looks); the spawner adds what is missing
    /// of the tag, the CarID, the kinematic Rigidbody and the TrafficCar.
    std::function<GameObject&(World&, int index)> carFactory;

    const std::vector<Ref<GameObject>>& cars() const { return cars_; }
    /// Spawns the cars now (done on the first frame when not called before).
    void spawn();

    void onStart() override;

private:
    GameObject& defaultCar(int index);

    std::vector<Ref<GameObject>> cars_;
    bool spawned_ = false;
};

}  // namespace engine::traffic
