// Costs of the frame loop's hot paths: ticking components, resuming routines, messages upwards.
#include <benchmark/benchmark.h>

#include "platform/core/world.hpp"

using namespace engine;

namespace {

class Ticker : public Behaviour {
public:
    int count = 0;
    void onUpdate() override { ++count; }
};

class Idle : public Behaviour {};

// The whole frame with N ticking components; divide by N for the per-component cost.
void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.createObject("t").addComponent<Ticker>();
    for (int i = 0; i < 100; ++i) world.createObject("idle").addComponent<Idle>();
    world.runFrames(2);
    for (auto _ : state) world.tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000);

class Waiter : public Behaviour {
public:
    Routine loop() {
        for (;;) co_await nextFrame();
    }
};

// N routines each resumed once per frame.
void BM_RoutineResume(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto& w = world.createObject("w").addComponent<Waiter>();
        w.startRoutine(w.loop());
    }
    world.runFrames(2);
    for (auto _ : state) world.tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutineResume)->Arg(10000);

constexpr MessageName kDamage{"Damage"};

class Health : public Behaviour {
public:
    float hp = 100;
    void Damage(float d) { hp -= d; }
    const MessageTable* messageTable() const override {
        static const MessageTable t = MessageTable::of<Health>({{kDamage, &Health::Damage}});
        return &t;
    }
};

// "Damage" sent upwards from a hit box five levels below the object that takes it.
void BM_MessageUpwardsFiveLevels(benchmark::State& state) {
    World world;
    GameObject* parent = nullptr;
    GameObject* leaf = nullptr;
    for (int i = 0; i < 5; ++i) {
        GameObject& o = world.createObject("level", parent);
        o.addComponent<Idle>();
        if (i == 0) o.addComponent<Health>();
        parent = leaf = &o;
    }
    Idle& sender = *leaf->getComponent<Idle>();
    for (auto _ : state) sender.sendMessageUpwards(kDamage, 0.001f);
}
BENCHMARK(BM_MessageUpwardsFiveLevels);

}  // namespace
