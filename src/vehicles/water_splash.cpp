#include "vehicles/water_splash.hpp"

#include <algorithm>

#include "missions/level_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/particle_system.hpp"

namespace patrol {

namespace {
// What goes into the water as one thing: the body a collider belongs to, or the collider's own
// object (the officer's character capsule).
engine::GameObject* thingOf(engine::Collider& c) {
    if (engine::Rigidbody* body = c.attachedRigidbody()) return &body->gameObject();
    return &c.gameObject();
}
}  // namespace

bool WaterSplash::isIn(const engine::GameObject& o) const {
    return std::any_of(inWater_.begin(), inWater_.end(), [&](const auto& r) { return r.get() == &o; });
}

void WaterSplash::onTriggerEnter(engine::Collider& other) {
    if (other.isTrigger()) return;
    engine::GameObject* thing = thingOf(other);
    // The officer being put aboard at the level's start is in the boat already (see WaterRestart).
    if (const LevelManager* lm = LevelManager::Instance();
        lm != nullptr && !lm->IsEqipedMode && thing == lm->PlayerMain.get())
        return;
    std::erase_if(inWater_, [](const auto& r) { return r.get() == nullptr; });
    if (isIn(*thing)) return;
    inWater_.emplace_back(thing);
    engine::Log::info("Splash: " + thing->path() + " fell into " + gameObject().name());
    engine::GameObject* at = spray.get();
    if (at == nullptr) return;
    engine::Vector3 p = other.bounds().center;
    p.y = surface;
    at->transform().setPosition(p);
    if (auto* drops = at->getComponent<engine::ParticleSystem>()) drops->emit(kSprayParticles);
    if (auto* source = at->getComponent<engine::AudioSource>(); source != nullptr && sound)
        source->playOneShot(sound);
}

void WaterSplash::onTriggerStay(engine::Collider& other) {
    engine::Rigidbody* body = other.attachedRigidbody();
    // Once a body: its own collider, not each of its parts.
    if (other.isTrigger() || body == nullptr || body->isKinematic() ||
        &other.gameObject() != &body->gameObject())
        return;
    const float keep = std::max(0.0f, 1.0f - sinkDrag * world().clock().fixedDeltaTime);
    body->setVelocity(body->velocity() * keep);
    body->setAngularVelocity(body->angularVelocity() * keep);
}

void WaterSplash::onTriggerExit(engine::Collider& other) {
    if (other.isTrigger()) return;
    engine::GameObject* thing = thingOf(other);
    // Out of the water once none of its colliders is in it any more; a part leaving while the
    // rest is under keeps it in.
    if (other.attachedRigidbody() == nullptr || &other.gameObject() == thing)
        std::erase_if(inWater_, [&](const auto& r) { return r.get() == thing || r.get() == nullptr; });
}

}  // namespace patrol
