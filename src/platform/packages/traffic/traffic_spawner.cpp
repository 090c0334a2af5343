/*
 * Works out how many cars each usable lane can hold, cuts the requested count to that total, then
 * deals the cars out lane by lane. Each car comes from carFactory or defaultCar, is given the
 * components it lacks, and is handed its lane before being placed on it. onStart does this only if
 * spawn has not already run.
 */
#include "platform/packages/traffic/traffic_spawner.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/traffic/car_id.hpp"
#include "platform/packages/traffic/traffic_car.hpp"
#include "platform/packages/traffic/traffic_lane.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace engine::traffic {

void TrafficSpawner::onStart() {
    if (!spawned_) spawn();
}

GameObject& TrafficSpawner::defaultCar(int index) {
    GameObject& car = world().createObject("TrafficCar" + std::to_string(index));
    car.setLayer(carLayer);
    auto& body = car.addComponent<BoxCollider>();
    body.setSize({1.8f, 1.4f, 4.2f});
    body.setCenter({0.0f, 0.7f, 0.0f});
    return car;
}

void TrafficSpawner::spawn() {
    spawned_ = true;
    std::vector<TrafficLane*> usable;
    std::vector<int> capacity;
    for (const auto& ref : lanes) {
        TrafficLane* l = ref.get();
        if (l == nullptr || l->length() <= 0.0f) continue;
        usable.push_back(l);
        // A 100 m lane at 15 m spacing holds 6 cars. A lane shorter than the spacing still takes
        // one, and spacing below 1 m counts as 1 m.
        capacity.push_back(std::max(1, static_cast<int>(std::floor(l->length() / std::max(1.0f, spacing)))));
    }
    int room = 0;
    for (int c : capacity) room += c;
    int count = std::max(0, carCount);
    if (count > room) {
        Log::warning("TrafficSpawner '" + gameObject().path() + "': " + std::to_string(count) +
                     " cars do not fit " + std::to_string(spacing) + " m apart on its lanes; spawning " +
                     std::to_string(room));
        count = room;
    }
    // Round the lanes, so cars spread over the city rather than filling the first lane.
    std::vector<int> placed(usable.size(), 0);
    for (int i = 0, lane = 0; i < count; ++i) {
        // Skips full lanes; this ends because count never exceeds the total room. Capacities 3 and
        // 1 fill lanes 0, 1, 0, 0.
        while (placed[static_cast<size_t>(lane)] >= capacity[static_cast<size_t>(lane)])
            lane = (lane + 1) % static_cast<int>(usable.size());
        const size_t li = static_cast<size_t>(lane);
        TrafficLane& l = *usable[li];
        GameObject& car = carFactory ? carFactory(world(), i) : defaultCar(i);
        car.setTag(kTrafficCarTag);
        if (idCount > 0) {
            auto* id = car.getComponent<CarID>();
            if (id == nullptr) id = &car.addComponent<CarID>();
            id->id = i % idCount;
        }
        auto* rb = car.getComponent<Rigidbody>();
        if (rb == nullptr) {
            rb = &car.addComponent<Rigidbody>();
            rb->setMass(1200.0f);
        }
        rb->setKinematic(true);
        auto* driver = car.getComponent<TrafficCar>();
        if (driver == nullptr) driver = &car.addComponent<TrafficCar>();
        driver->lane = &l;
        // Evenly along the lane, so the gaps stay equal whatever the count.
        const int onLane = placed[li]++;
        // Divides by the capacity, not by the number of cars placed, so a part-filled lane has its
        // cars bunched towards the start: 100 m with room for 6 puts them at 0, 16.7, 33.3 and so
        // on.
        driver->setDistance(l.length() * static_cast<float>(onLane) / static_cast<float>(capacity[li]));
        cars_.emplace_back(&car);
        lane = (lane + 1) % static_cast<int>(usable.size());
    }
}

}  // namespace engine::traffic
