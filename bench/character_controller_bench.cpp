// The cost of one character-controller move in a city block: the ground, a grid of buildings,
// parked cars (kinematic bodies) and crates (dynamic bodies) nearby. The walker goes round a
// square that brushes a building corner, steps onto a kerb and slides along a wall, so the
// measured moves mix free walking, sliding and stepping. Also: one fitsHeight query, and 30
// walkers moving once each (the soldiers of a level).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

using namespace engine;

namespace {

void box(World& w, Vector3 at, Vector3 size, float yaw = 0.0f) {
    auto& o = w.createObject("Box");
    o.transform().setPosition(at);
    o.transform().setEulerAngles({0, yaw, 0});
    o.addComponent<BoxCollider>().setSize(size);
}

void cityBlock(World& w) {
    box(w, {0, -0.5f, 0}, {2000, 1, 2000});
    for (int x = -5; x <= 5; ++x)
        for (int z = -5; z <= 5; ++z) box(w, {x * 40.0f + 20.0f, 10, z * 40.0f + 20.0f}, {24, 20, 24});
    box(w, {0, 0.1f, 10}, {30, 0.2f, 3});  // a kerb across the square
    for (int i = 0; i < 10; ++i) {
        auto& car = w.createObject("Car");
        car.transform().setPosition({-12.0f + i * 4.0f, 0.7f, -6});
        car.addComponent<BoxCollider>().setSize({1.8f, 1.4f, 4.2f});
        car.addComponent<Rigidbody>().setKinematic(true);
    }
    for (int i = 0; i < 20; ++i) {
        auto& crate = w.createObject("Crate");
        crate.transform().setPosition({-10.0f + (i % 10) * 2.0f, 0.5f, 14.0f + (i / 10) * 2.0f});
        crate.addComponent<BoxCollider>();
        crate.addComponent<Rigidbody>().setMass(20.0f);
    }
}

CharacterController& walker(World& w, Vector3 at) {
    auto& o = w.createObject("Walker");
    o.transform().setPosition(at);
    auto& cc = o.addComponent<CharacterController>();
    cc.setRadius(0.4f);
    cc.setHeight(1.8f);
    cc.setCenter({0, 0.9f, 0});
    return cc;
}

// Walking at 4 m/s round a 16 m square centred on the block's corner, pressed to the ground.
Vector3 step(int i) {
    const int side = (i / 240) % 4;
    const Vector3 dirs[4] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
    return dirs[side] * (4.0f / 60.0f) + Vector3{0, -0.1f, 0};
}

void BM_CharacterControllerMove(benchmark::State& state) {
    World w;
    cityBlock(w);
    auto& cc = walker(w, {8, 0.05f, 8});
    w.runFrames(3);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(cc.move(step(i++)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CharacterControllerMove)->Unit(benchmark::kMicrosecond);

void BM_CharacterControllerFitsHeight(benchmark::State& state) {
    World w;
    cityBlock(w);
    auto& cc = walker(w, {8, 0.05f, 8});
    w.runFrames(3);
    cc.move({0, -0.1f, 0});
    for (auto _ : state) benchmark::DoNotOptimize(cc.fitsHeight(2.0f));
}
BENCHMARK(BM_CharacterControllerFitsHeight)->Unit(benchmark::kMicrosecond);

void BM_ThirtyWalkersMoveOnce(benchmark::State& state) {
    World w;
    cityBlock(w);
    std::vector<CharacterController*> walkers;
    for (int k = 0; k < 30; ++k)
        walkers.push_back(&walker(w, {-14.0f + (k % 10) * 3.0f, 0.05f, 2.0f + (k / 10) * 2.5f}));
    w.runFrames(3);
    int i = 0;
    for (auto _ : state) {
        for (CharacterController* cc : walkers) benchmark::DoNotOptimize(cc->move(step(i)));
        ++i;
    }
    state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(BM_ThirtyWalkersMoveOnce)->Unit(benchmark::kMicrosecond);

}  // namespace
