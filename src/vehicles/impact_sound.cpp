/*
 * Turns a collision into at most one sound: measure the impact speed, drop it if too slow or too
 * soon, pick a clip and scale its volume.
 */
#include "vehicles/impact_sound.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/time.hpp"
#include "platform/physics/collision.hpp"

namespace patrol {

void ImpactSound::onCollisionEnter(const engine::Collision& collision) {
    engine::AudioSource* s = source.get();
    if (s == nullptr || !s->isActiveAndEnabled()) return;
    // Only the speed into the surface counts: scraping along a wall is not a crash.
    float speed = collision.relativeVelocity.magnitude();
    // Without contact points there is no normal to project on, so the full relative speed stands.
    if (!collision.contacts.empty()) {
        const engine::Vector3& n = collision.contacts.front().normal;
        speed = std::fabs(engine::Vector3::dot(collision.relativeVelocity, n));
    }
    const float now = engine::Time::time();
    if (speed < minSpeed || now < quietUntil_) return;
    const engine::AudioClipPtr& clip = collision.rigidbody != nullptr ? metal : concrete;
    if (!clip) return;
    // The floor keeps the division valid when both speeds are set equal.
    const float span = std::max(fullSpeed - minSpeed, 0.01f);
    // With the defaults, 3 m/s plays at 0.3, 9 m/s at 0.3 + 0.7 * 6 / 12 = 0.65, and 15 m/s or
    // more at 1.
    s->playOneShot(clip, std::clamp(0.3f + 0.7f * (speed - minSpeed) / span, 0.0f, 1.0f));
    // Set only after a sound has played, so a soft touch never silences a crash that follows it.
    quietUntil_ = now + cooldown;
}

}  // namespace patrol
