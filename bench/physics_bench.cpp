// Physics costs at city scale: one fixed step with 300 bodies of which 60 are driven cars on
// wheel colliders, the cost of bodies at rest, and single ray casts into a scene of a few
// hundred colliders. Each scene reports what it is doing (cars moving, crates displaced or
// asleep), so a broken scene shows in the figures.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/packages/carphysics/car_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/wheel_collider.hpp"

using namespace engine;

namespace {

// An 11 x 11 grid of 30 m blocks on a 60 m pitch: block centres at 60 k + 30, so the streets,
// 30 m wide, run along x = 60 k and z = 60 k.
constexpr float kPitch = 60.0f;
constexpr float kBlock = 30.0f;

void cityBlocks(World& w) {
    auto& g = w.createObject("Ground");
    g.transform().setPosition({0, -0.5f, 0});
    g.addComponent<BoxCollider>().setSize({2000, 1, 2000});
    for (int x = -5; x <= 5; ++x) {
        for (int z = -5; z <= 5; ++z) {
            auto& b = w.createObject("Building");
            b.transform().setPosition({x * kPitch + kBlock, 10, z * kPitch + kBlock});
            b.addComponent<BoxCollider>().setSize({kBlock, 20, kBlock});
        }
    }
}

// A car with an AI driver on a loop of way-points, starting at `pos` towards the first one.
Rigidbody& car(World& w, Vector3 pos, float heading, std::vector<Vector3> route, int i) {
    auto& o = w.createObject("Car" + std::to_string(i));
    o.transform().setPosition(pos);
    o.transform().setEulerAngles({0, heading, 0});
    auto& c = o.addComponent<BoxCollider>();
    c.setSize({1.8f, 0.8f, 4.2f});
    c.setCenter({0, 0.6f, 0});
    auto& rb = o.addComponent<Rigidbody>();
    rb.setMass(1200.0f);
    rb.setCenterOfMass({0, 0.2f, 0});
    for (const Vector3 p : {Vector3{-0.8f, 0.45f, 1.4f}, Vector3{0.8f, 0.45f, 1.4f},
                            Vector3{-0.8f, 0.45f, -1.4f}, Vector3{0.8f, 0.45f, -1.4f}}) {
        auto& wheel = w.createObject("Wheel", &o);
        wheel.transform().setLocalPosition(p);
        wheel.addComponent<WheelCollider>();
    }
    o.addComponent<carphysics::CarController>();
    auto& ai = o.addComponent<carphysics::CarAIController>();
    ai.waypoints = std::move(route);
    ai.targetSpeed = 40.0f;
    return rb;
}

// One measured physics step; a function of its own so that bench/step-instructions can count
// the instructions of the measured steps alone, without the settling frames.
[[gnu::noinline]] void measuredStep(PhysicsWorld& physics) {
    physics.fixedStep(0.02f);
}

struct BusyCity {
    std::vector<Rigidbody*> cars;
    std::vector<Rigidbody*> crates;
    std::vector<Vector3> crateStarts;
};

// 240 crates in 10 x 8 columns, 3 high, 20 cm between columns, on open ground north of the
// city and off the line of every street: each column stands on its own and falls asleep within four seconds.
// (Columns face to face make one island that never sleeps, and taller ones sway.)
void crateStack(World& w, BusyCity& city) {
    for (int i = 0; i < 240; ++i) {
        const int column = i % 80;
        const int layer = i / 80;
        auto& o = w.createObject("Crate");
        const Vector3 at{(column % 10) * 1.2f + 24.0f, 0.5f + layer * 1.0f, (column / 10) * 1.2f + 400.0f};
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>();
        auto& rb = o.addComponent<Rigidbody>();
        rb.setMass(20.0f);
        city.crates.push_back(&rb);
        city.crateStarts.push_back(at);
    }
}

// The measured scene: the city, 60 AI-driven cars and a stack of 240 crates (300 bodies). The
// cars drive the ten north-south streets, six to a street, all the same way round one long
// loop: north in the east lane, round on the open ground past the city's edge, south in the
// west lane; so they never meet head on. The crate stack stands north of the city.
BusyCity busyCity(World& w) {
    BusyCity city;
    cityBlocks(w);
    constexpr float kLane = 5.0f;      // from the middle of the street
    constexpr float kSouth = -330.0f;  // the turns, on open ground past the blocks
    constexpr float kNorth = 380.0f;
    for (int i = 0; i < 60; ++i) {
        const float x = static_cast<float>(i % 10 - 4) * kPitch;  // -240 ... 300
        const int slot = i / 10;                                  // 0 ... 5
        const bool north = slot < 3;
        const std::vector<Vector3> up{{x + kLane, 0, kNorth}, {x, 0, kNorth + 15}, {x - kLane, 0, kNorth}};
        const std::vector<Vector3> down{{x - kLane, 0, kSouth}, {x, 0, kSouth - 15}, {x + kLane, 0, kSouth}};
        std::vector<Vector3> route = north ? up : down;
        route.insert(route.end(), (north ? down : up).begin(), (north ? down : up).end());
        const float z = -200.0f + static_cast<float>(slot % 3) * 200.0f;
        const Vector3 at{north ? x + kLane : x - kLane, 0.5f, z};
        city.cars.push_back(&car(w, at, north ? 0.0f : 180.0f, std::move(route), i));
    }
    crateStack(w, city);
    return city;
}

// What the measured scene is doing: the cars under way and the crates still where they stood.
void reportScene(benchmark::State& state, World& w, const BusyCity& city) {
    int moving = 0;
    for (Rigidbody* rb : city.cars) moving += rb->velocity().magnitude() > 3.0f ? 1 : 0;
    int displaced = 0;
    int asleep = 0;
    for (size_t i = 0; i < city.crates.size(); ++i) {
        displaced += Vector3::distance(city.crates[i]->transform().position(), city.crateStarts[i]) > 0.1f;
        asleep += city.crates[i]->isSleeping() ? 1 : 0;
    }
    state.counters["bodies"] = static_cast<double>(w.service<PhysicsWorld>().bodyCount());
    state.counters["cars_moving"] = moving;
    state.counters["crates_displaced"] = displaced;
    state.counters["crates_asleep"] = asleep;
}

void BM_PhysicsStep300Bodies60Cars(benchmark::State& state) {
    World w;
    const BusyCity city = busyCity(w);
    w.runFor(5.0f);                       // settle: cars under way, crates asleep
    for (auto _ : state) w.runFrames(3);  // 3 frames of 1/60 s = 2.5 fixed steps
    state.SetItemsProcessed(state.iterations());
    reportScene(state, w, city);
}
BENCHMARK(BM_PhysicsStep300Bodies60Cars)->Unit(benchmark::kMicrosecond);

void BM_FixedStepOnly300Bodies60Cars(benchmark::State& state) {
    World w;
    const BusyCity city = busyCity(w);
    w.runFor(5.0f);
    auto& physics = w.service<PhysicsWorld>();
    for (auto _ : state) {
        // A whole frame, untimed, between measured steps: the drivers keep steering, so the
        // cars stay on their streets however long the benchmark runs.
        state.PauseTiming();
        w.runFrames(1);
        state.ResumeTiming();
        measuredStep(physics);
    }
    reportScene(state, w, city);
}
BENCHMARK(BM_FixedStepOnly300Bodies60Cars)->Unit(benchmark::kMicrosecond);

// The cost of bodies at rest: the crate stack alone, asleep, on the ground.
void BM_FixedStep240SleepingCrates(benchmark::State& state) {
    World w;
    auto& g = w.createObject("Ground");
    g.transform().setPosition({0, -0.5f, 0});
    g.addComponent<BoxCollider>().setSize({2000, 1, 2000});
    BusyCity city;
    crateStack(w, city);
    w.runFor(5.0f);
    auto& physics = w.service<PhysicsWorld>();
    for (auto _ : state) measuredStep(physics);
    state.SetItemsProcessed(state.iterations() * 240);
    reportScene(state, w, city);
}
BENCHMARK(BM_FixedStep240SleepingCrates)->Unit(benchmark::kMicrosecond);

void BM_10000Raycasts(benchmark::State& state) {
    World w;
    cityBlocks(w);
    w.runFrames(2);
    auto& physics = w.service<PhysicsWorld>();
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            const float a = static_cast<float>(i) * 0.000628f;
            RaycastHit hit;
            hits += physics.raycast({0, 1.5f, 0}, {std::sin(a * 10.0f), -0.05f, std::cos(a * 10.0f)}, &hit,
                                    300.0f)
                        ? 1
                        : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_10000Raycasts)->Unit(benchmark::kMillisecond);

}  // namespace
