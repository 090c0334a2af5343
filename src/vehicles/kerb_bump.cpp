#include "vehicles/kerb_bump.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/physics/rigidbody.hpp"

namespace patrol {

int KerbBump::groundAt(float x, float z) const {
    if (std::fabs(x) > extent || std::fabs(z) > extent || pitch <= 0.0f) return 2;
    // From the nearest street lines, as the ground's painting has them.
    const float ax = std::fabs(x - pitch * std::floor(x / pitch + 0.5f));
    const float az = std::fabs(z - pitch * std::floor(z / pitch + 0.5f));
    if (ax <= roadHalfWidth || az <= roadHalfWidth) return 0;      // a road, or a crossing
    if (ax <= streetHalfWidth || az <= streetHalfWidth) return 1;  // a pavement (a junction's corner too)
    return 2;
}

void KerbBump::onFixedUpdate() {
    engine::Rigidbody* body = gameObject().getComponent<engine::Rigidbody>();
    if (body == nullptr || body->isKinematic()) return;
    const engine::Transform& t = transform();
    const engine::Vector3 along = t.forward() * axle;
    const engine::Vector3 ends[2] = {t.position() + along, t.position() - along};
    int* last[2] = {&front_, &rear_};
    const bool moving = body->velocity().magnitude() >= slowest;
    for (int i = 0; i < 2; ++i) {
        const int now = groundAt(ends[i].x, ends[i].z);
        const bool crossed = *last[i] >= 0 && now != *last[i] && now != 2 && *last[i] != 2;
        *last[i] = now;
        if (!crossed || !moving) continue;
        // Up at that axle: the nose (or the tail) kicks and the body pitches over the edge.
        body->addForceAtPosition(engine::Vector3::up() * (jolt * body->mass()), ends[i],
                                 engine::ForceMode::Impulse);
        ++bumps_;
        if (engine::AudioSource* s = source.get(); s != nullptr && thump) s->playOneShot(thump, 0.7f);
    }
}

}  // namespace patrol
