#include "scenes/prefabs/enemy_clips.hpp"

namespace patrol::prefab {

namespace {

using engine::AnimationCurve;
using engine::CurveKey;

// Arms raised to hold a long gun: the right one straight ahead, the left one in under it.
constexpr float kRightArmAim = -86.0f;
constexpr float kLeftArmAim = -78.0f;
constexpr float kLeftArmIn = 34.0f;

AnimationCurve hold(float value, float length) {
    return AnimationCurve({{0.0f, value}, {length, value}});
}

void holdAim(engine::AnimationClip& c) {
    c.track("Model", "ArmR").rotation[0] = hold(kRightArmAim, c.length);
    c.track("Model", "ArmL").rotation[0] = hold(kLeftArmAim, c.length);
    c.track("Model", "ArmL").rotation[1] = hold(kLeftArmIn, c.length);
}

// A curve through the keys with flat tangents: eases in and out of every key.
AnimationCurve eased(std::initializer_list<std::pair<float, float>> keys) {
    std::vector<CurveKey> k;
    for (auto [t, v] : keys) k.push_back({t, v, 0.0f, 0.0f});
    return AnimationCurve(std::move(k));
}

}  // namespace

engine::AnimationClipPtr gunmanReadyClip() {
    auto c = engine::makeAnimationClip("Ready", 2.4f);
    holdAim(*c);
    c->track("Model", "Torso").rotation[0] = eased({{0.0f, 0.0f}, {1.2f, 2.0f}, {2.4f, 0.0f}});
    c->track("Model", "Head").rotation[0] = eased({{0.0f, 0.0f}, {1.2f, -1.5f}, {2.4f, 0.0f}});
    return c;
}

engine::AnimationClipPtr gunmanAttackClip() {
    auto c = engine::makeAnimationClip("Attack", 0.7f);
    // Steady on the target, then the kick: arms and gun jump up and back, and settle.
    c->track("Model", "ArmR").rotation[0] = eased(
        {{0.0f, kRightArmAim}, {0.4f, kRightArmAim}, {0.45f, kRightArmAim - 14.0f}, {0.7f, kRightArmAim}});
    c->track("Model", "ArmL").rotation[0] =
        eased({{0.0f, kLeftArmAim}, {0.4f, kLeftArmAim}, {0.45f, kLeftArmAim - 12.0f}, {0.7f, kLeftArmAim}});
    c->track("Model", "ArmL").rotation[1] = hold(kLeftArmIn, c->length);
    c->track("Model", "Torso").rotation[0] =
        eased({{0.0f, 0.0f}, {0.4f, 0.0f}, {0.46f, -5.0f}, {0.7f, 0.0f}});
    auto& gun = c->track("Model/Gun");
    gun.rotation[0] = eased({{0.0f, 0.0f}, {0.4f, 0.0f}, {0.45f, -12.0f}, {0.7f, 0.0f}});
    gun.position[2] = eased({{0.0f, 0.0f}, {0.4f, 0.0f}, {0.45f, -0.08f}, {0.7f, 0.0f}});
    gun.position[1] = eased({{0.0f, 0.0f}, {0.4f, 0.0f}, {0.45f, 0.05f}, {0.7f, 0.0f}});
    return c;
}

engine::AnimationClipPtr gunmanDieClip() {
    const float down = kGunmanFallSeconds;
    auto c = engine::makeAnimationClip("Die", down + 0.4f);
    auto& body = c->track("Model");
    // A stagger forward, then over backwards about his heels; a small bounce on landing. At
    // rest on his back the body's thickness is lifted out of the ground.
    body.rotation[0] = AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f},
                                       {0.12f, 6.0f, 0.0f, -80.0f},
                                       {down, -90.0f, -240.0f, 0.0f},
                                       {down + 0.1f, -84.0f, 0.0f, 0.0f},
                                       {down + 0.2f, -90.0f, 0.0f, 0.0f}});
    body.position[1] = eased({{0.0f, 0.0f}, {down, 0.14f}});
    body.position[2] = eased({{0.0f, 0.0f}, {0.12f, 0.06f}, {down, -0.1f}});
    // The arms fly up over his head as he goes down; the legs give at the knees.
    c->track("Model", "ArmR").rotation[0] = eased({{0.0f, kRightArmAim}, {down, -165.0f}});
    c->track("Model", "ArmL").rotation[0] = eased({{0.0f, kLeftArmAim}, {down, -150.0f}});
    c->track("Model", "ArmL").rotation[1] = eased({{0.0f, kLeftArmIn}, {down, -10.0f}});
    c->track("Model", "LegL").rotation[0] = eased({{0.0f, 0.0f}, {0.3f, -18.0f}, {down, -6.0f}});
    c->track("Model", "LegR").rotation[0] = eased({{0.0f, 0.0f}, {0.35f, 10.0f}, {down, 4.0f}});
    c->track("Model", "Head").rotation[0] = eased({{0.0f, 0.0f}, {down, 14.0f}, {down + 0.2f, 6.0f}});
    // The gun slips from his hands and lands beside him. Its keys are in the body's space: once
    // he lies on his back, the body's -z is down.
    auto& gun = c->track("Model/Gun");
    gun.position[0] = eased({{0.0f, 0.0f}, {down, 0.35f}});
    gun.position[1] = eased({{0.0f, 0.0f}, {down, -0.2f}});
    gun.position[2] = eased({{0.0f, 0.0f}, {0.2f, 0.05f}, {down, -0.6f}});
    gun.rotation[2] = eased({{0.0f, 0.0f}, {down, 80.0f}});
    return c;
}

engine::AnimationClipPtr gangDriverDriveClip() {
    auto c = engine::makeAnimationClip("Drive", 1.6f);
    c->track("", "ArmL").rotation[0] = hold(-50.0f, c->length);
    c->track("", "ArmR").rotation[0] = hold(-50.0f, c->length);
    c->track("", "Head").rotation[1] = eased({{0.0f, 0.0f}, {0.5f, 18.0f}, {1.1f, -12.0f}, {1.6f, 0.0f}});
    return c;
}

engine::AnimationClipPtr gangDriverChaseClip() {
    auto c = engine::makeAnimationClip("Chase", 0.8f);
    c->track("", "ArmR").rotation[0] = hold(-50.0f, c->length);
    // The left arm out of the window, pointing back and shaking a fist.
    c->track("", "ArmL").rotation[0] = eased({{0.0f, -95.0f}, {0.4f, -110.0f}, {0.8f, -95.0f}});
    c->track("", "ArmL").rotation[2] = hold(-70.0f, c->length);
    c->track("", "Head").rotation[1] = hold(-60.0f, c->length);
    return c;
}

engine::AnimationClipPtr gangDriverStoppedClip() {
    auto c = engine::makeAnimationClip("Stopped", 1.2f);
    c->track("", "ArmL").rotation[0] = eased({{0.0f, -165.0f}, {0.6f, -172.0f}, {1.2f, -165.0f}});
    c->track("", "ArmR").rotation[0] = eased({{0.0f, -165.0f}, {0.6f, -172.0f}, {1.2f, -165.0f}});
    c->track("", "Head").rotation[0] = hold(12.0f, c->length);
    return c;
}

}  // namespace patrol::prefab
