// The street traffic's cost per car and frame: N cars on two-way loops round the blocks of a
// city grid (with the buildings and the ground), from 60 (the gameplay scene's count) to 480. A
// frame of the default frame time is ticked; the figure that matters is "per_car" (seconds of a frame per
// car) — it should stay flat as the count grows. "moving" counts the cars that drove in the measured frames,
// so a jammed city shows in the figures.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/traffic/traffic_car.hpp"
#include "platform/packages/traffic/traffic_lane.hpp"
#include "platform/packages/traffic/traffic_spawner.hpp"
#include "platform/physics/collider.hpp"

using namespace engine;

namespace {

constexpr float kPitch = 120.0f;  // metres between two streets
constexpr int kStreets = 5;       // each way

void city(World& w) {
    auto& g = w.createObject("Ground");
    g.transform().setPosition({0, -0.5f, 0});
    g.addComponent<BoxCollider>().setSize({2000, 1, 2000});
    for (int x = 0; x < kStreets - 1; ++x) {
        for (int z = 0; z < kStreets - 1; ++z) {
            auto& b = w.createObject("Building");
            b.transform().setPosition({(x + 0.5f) * kPitch, 10, (z + 0.5f) * kPitch});
            b.addComponent<BoxCollider>().setSize({kPitch - 30, 20, kPitch - 30});
        }
    }
}

void BM_TrafficFrame(benchmark::State& state) {
    Log::setConsole(false);
    const int cars = static_cast<int>(state.range(0));
    World w;
    city(w);
    auto& root = w.createObject("Traffic");
    auto& spawner = root.addComponent<traffic::TrafficSpawner>();
    const float end = (kStreets - 1) * kPitch;
    for (int i = 0; i < kStreets; ++i) {
        const float at = static_cast<float>(i) * kPitch;
        for (const bool alongZ : {true, false}) {
            auto& o = w.createObject("Lane", &root);
            auto& lane = o.addComponent<traffic::TrafficLane>();
            std::vector<Vector3> pts =
                alongZ
                    ? std::vector<Vector3>{{at + 4, 0, 0}, {at + 4, 0, end}, {at - 4, 0, end}, {at - 4, 0, 0}}
                    : std::vector<Vector3>{
                          {0, 0, at - 4}, {end, 0, at - 4}, {end, 0, at + 4}, {0, 0, at + 4}};
            lane.setPoints(std::move(pts), true);
            spawner.lanes.emplace_back(&lane);
        }
    }
    spawner.carCount = cars;
    spawner.spacing = 8.0f;
    w.runFor(3.0f);  // spawned and up to speed
    std::vector<float> before;
    for (const auto& c : spawner.cars()) before.push_back(c->getComponent<traffic::TrafficCar>()->distance);
    for (auto _ : state) w.tick(1.0f / 60.0f);
    int moving = 0;
    for (size_t i = 0; i < spawner.cars().size(); ++i)
        moving += spawner.cars()[i]->getComponent<traffic::TrafficCar>()->distance != before[i] ? 1 : 0;
    state.counters["cars"] = static_cast<double>(spawner.cars().size());
    state.counters["moving"] = moving;
    state.counters["per_car"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(spawner.cars().size()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Log::setConsole(true);
}
BENCHMARK(BM_TrafficFrame)->Arg(60)->Arg(120)->Arg(240)->Arg(480)->Unit(benchmark::kMicrosecond);

}  // namespace
