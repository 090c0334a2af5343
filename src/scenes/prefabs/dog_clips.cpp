#include "scenes/prefabs/dog_clips.hpp"

#include <initializer_list>
#include <utility>
#include <vector>

namespace patrol::prefab {

namespace {

using engine::AnimationClipPtr;
using engine::AnimationCurve;

// A curve through the keys, easing in and out of each.
AnimationCurve keys(std::initializer_list<std::pair<float, float>> k) {
    std::vector<engine::CurveKey> out;
    for (auto [t, v] : k) out.push_back({t, v, 0.0f, 0.0f});
    return AnimationCurve(std::move(out));
}

// The axes: x pitches (a positive angle tips a node's top forward), z rolls.
AnimationCurve& pitch(engine::AnimationClip& c, const char* node) {
    return c.track("", node).rotation[0];
}

AnimationClipPtr idle() {
    auto c = engine::makeAnimationClip("Idle", 0.8f);
    c->track("", "Tail").rotation[1] = keys({{0.0f, -18.0f}, {0.4f, 18.0f}, {0.8f, -18.0f}});
    return c;
}

// Lunges, snaps the jaws shut 0.2 s in and yanks back.
AnimationClipPtr bite() {
    auto c = engine::makeAnimationClip("Bite", 0.55f);
    pitch(*c, "PoliceDog") = keys({{0.0f, 0.0f}, {0.18f, 7.0f}, {0.35f, -2.0f}, {0.55f, 0.0f}});
    pitch(*c, "Head") = keys({{0.0f, 0.0f}, {0.12f, -12.0f}, {0.2f, 28.0f}, {0.32f, -10.0f}, {0.55f, 0.0f}});
    pitch(*c, "LegF") = keys({{0.0f, 0.0f}, {0.18f, -18.0f}, {0.55f, 0.0f}});
    pitch(*c, "LegR") = keys({{0.0f, 0.0f}, {0.18f, 14.0f}, {0.55f, 0.0f}});
    return c;
}

// Rears up with the forelegs reaching out, comes down on the prey 0.45 s in, biting.
AnimationClipPtr pounce() {
    auto c = engine::makeAnimationClip("Pounce", 0.85f);
    pitch(*c, "PoliceDog") = keys({{0.0f, 0.0f}, {0.25f, -24.0f}, {0.45f, 10.0f}, {0.85f, 0.0f}});
    pitch(*c, "LegF") = keys({{0.0f, 0.0f}, {0.25f, -75.0f}, {0.45f, -35.0f}, {0.85f, 0.0f}});
    pitch(*c, "LegR") = keys({{0.0f, 0.0f}, {0.2f, 45.0f}, {0.45f, 20.0f}, {0.85f, 0.0f}});
    pitch(*c, "Head") = keys({{0.0f, 0.0f}, {0.25f, -18.0f}, {0.45f, 25.0f}, {0.85f, 0.0f}});
    pitch(*c, "Tail") = keys({{0.0f, 0.0f}, {0.25f, 30.0f}, {0.85f, 0.0f}});
    return c;
}

// Low and slow: head down, tail down, a few careful steps.
AnimationClipPtr creep() {
    auto c = engine::makeAnimationClip("Creep", 1.6f);
    pitch(*c, "PoliceDog") = keys({{0.0f, 0.0f}, {0.25f, 6.0f}, {1.35f, 6.0f}, {1.6f, 0.0f}});
    pitch(*c, "Head") = keys({{0.0f, 0.0f}, {0.25f, 24.0f}, {1.35f, 24.0f}, {1.6f, 0.0f}});
    pitch(*c, "Tail") = keys({{0.0f, 0.0f}, {0.25f, -35.0f}, {1.35f, -35.0f}, {1.6f, 0.0f}});
    c->track("", "LegFL").rotation[0] =
        keys({{0.0f, 0.0f}, {0.4f, -16.0f}, {0.8f, 8.0f}, {1.2f, -16.0f}, {1.6f, 0.0f}});
    c->track("", "LegFR").rotation[0] =
        keys({{0.0f, 0.0f}, {0.4f, 8.0f}, {0.8f, -16.0f}, {1.2f, 8.0f}, {1.6f, 0.0f}});
    c->track("", "LegRL").rotation[0] =
        keys({{0.0f, 0.0f}, {0.4f, 10.0f}, {0.8f, -12.0f}, {1.2f, 10.0f}, {1.6f, 0.0f}});
    c->track("", "LegRR").rotation[0] =
        keys({{0.0f, 0.0f}, {0.4f, -12.0f}, {0.8f, 10.0f}, {1.2f, -12.0f}, {1.6f, 0.0f}});
    return c;
}

// Springs off the hind legs, stretches out, tucks in and lands.
AnimationClipPtr jump() {
    auto c = engine::makeAnimationClip("Jump", 0.7f);
    pitch(*c, "PoliceDog") = keys({{0.0f, 0.0f}, {0.15f, -16.0f}, {0.45f, 12.0f}, {0.7f, 0.0f}});
    pitch(*c, "LegF") = keys({{0.0f, 0.0f}, {0.2f, -65.0f}, {0.4f, 35.0f}, {0.7f, 0.0f}});
    pitch(*c, "LegR") = keys({{0.0f, 0.0f}, {0.2f, 55.0f}, {0.4f, -30.0f}, {0.7f, 0.0f}});
    pitch(*c, "Tail") = keys({{0.0f, 0.0f}, {0.2f, 25.0f}, {0.7f, 0.0f}});
    return c;
}

// Keels over on its side and lies still.
AnimationClipPtr died() {
    auto c = engine::makeAnimationClip("Died", 0.9f);
    c->track("", "PoliceDog").rotation[2] =
        keys({{0.0f, 0.0f}, {0.5f, 82.0f}, {0.62f, 76.0f}, {0.75f, 82.0f}});
    pitch(*c, "Head") = keys({{0.0f, 0.0f}, {0.6f, 22.0f}});
    pitch(*c, "LegF") = keys({{0.0f, 0.0f}, {0.6f, -25.0f}});
    pitch(*c, "LegR") = keys({{0.0f, 0.0f}, {0.6f, 20.0f}});
    pitch(*c, "Tail") = keys({{0.0f, 0.0f}, {0.6f, -20.0f}});
    return c;
}

}  // namespace

void dogStates(engine::Animator& animator) {
    struct Move {
        const char* trigger;
        AnimationClipPtr clip;
    };
    const Move moves[] = {{"Attack1", bite()}, {"Attack2", pounce()}, {"Creep", creep()}, {"Jump", jump()}};
    animator.addState({"Idle", 0.8f, true, idle()});
    for (const Move& m : moves) animator.addState({m.clip->name, m.clip->length, false, m.clip});
    AnimationClipPtr death = died();
    animator.addState({"Died", death->length, false, death});
    // From every living state to every move, so once dead the dog stays down.
    std::vector<std::string> living{"Idle"};
    for (const Move& m : moves) living.push_back(m.clip->name);
    for (const std::string& from : living) {
        animator.addTransition({from, "Died", "Died", "", true, 0.05f});
        for (const Move& m : moves) animator.addTransition({from, m.clip->name, m.trigger, "", true, 0.08f});
    }
}

}  // namespace patrol::prefab
