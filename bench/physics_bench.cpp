// Physics costs at city scale: one fixed step with 300 bodies of which 60 are driven cars on
// wheel colliders, and single ray casts into a scene of a few hundred colliders.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/core/world.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/packages/carphysics/car_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/wheel_collider.hpp"

using namespace engine;

namespace {

void cityBlocks(World& w) {
    auto& g = w.createObject("Ground");
    g.transform().setPosition({0, -0.5f, 0});
    g.addComponent<BoxCollider>().setSize({2000, 1, 2000});
    for (int x = -5; x <= 5; ++x) {
        for (int z = -5; z <= 5; ++z) {
            auto& b = w.createObject("Building");
            b.transform().setPosition({x * 60.0f + 30.0f, 10, z * 60.0f + 30.0f});
            b.addComponent<BoxCollider>().setSize({30, 20, 30});
        }
    }
}

void car(World& w, Vector3 pos, int i) {
    auto& o = w.createObject("Car" + std::to_string(i));
    o.transform().setPosition(pos);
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
    ai.waypoints = {pos + Vector3{0, 0, 200}, pos + Vector3{0, 0, -200}};
    ai.targetSpeed = 40.0f;
}

// The measured scene: the city, 60 AI-driven cars and a stack of 240 crates (300 bodies).
void busyCity(World& w) {
    cityBlocks(w);
    for (int i = 0; i < 60; ++i) car(w, {(i % 10) * 60.0f - 270.0f, 0.5f, (i / 10) * 60.0f - 150.0f}, i);
    for (int i = 0; i < 240; ++i) {
        auto& o = w.createObject("Crate");
        o.transform().setPosition({(i % 20) * 3.0f - 30.0f + 0.5f, 0.5f + (i / 20) * 1.1f, 400.0f});
        o.addComponent<BoxCollider>();
        o.addComponent<Rigidbody>().setMass(20.0f);
    }
}

void BM_PhysicsStep300Bodies60Cars(benchmark::State& state) {
    World w;
    busyCity(w);
    w.runFor(2.0f);                       // settle, cars under way
    for (auto _ : state) w.runFrames(3);  // 3 frames of 1/60 s = 2.5 fixed steps; timed per step below
    state.SetItemsProcessed(state.iterations());
    state.counters["bodies"] = static_cast<double>(w.service<PhysicsWorld>().bodyCount());
}
BENCHMARK(BM_PhysicsStep300Bodies60Cars)->Unit(benchmark::kMicrosecond);

void BM_FixedStepOnly300Bodies60Cars(benchmark::State& state) {
    World w;
    busyCity(w);
    w.runFor(2.0f);
    auto& physics = w.service<PhysicsWorld>();
    for (auto _ : state) physics.fixedStep(0.02f);
}
BENCHMARK(BM_FixedStepOnly300Bodies60Cars)->Unit(benchmark::kMicrosecond);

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
