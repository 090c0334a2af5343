/*
 * Pushes up each submerged hull point, then scales the body's velocity and spin down by the wet
 * fraction those points add up to. Without a dynamic body, a water surface or float points, the
 * step only resets that fraction to zero.
 */
#include "platform/packages/boat/boat_buoyancy.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/boat/water_surface.hpp"

namespace engine::boat {

void BoatBuoyancy::onStart() {
    body_ = gameObject().getComponent<Rigidbody>();
}

void BoatBuoyancy::onFixedUpdate() {
    submerged_ = 0.0f;
    Rigidbody* body = body_.get();
    const auto* surface = dynamic_cast<const WaterSurface*>(water.get());
    if (body == nullptr || body->isKinematic() || surface == nullptr || floatPoints.empty()) return;
    const float share = 1.0f / static_cast<float>(floatPoints.size());
    const float depthScale = pointDepth > 0.0f ? 1.0f / pointDepth : 1.0f;
    float wet = 0.0f;
    for (const Vector3& local : floatPoints) {
        const Vector3 p = transform().transformPoint(local);
        const float depth = surface->getWaterHeight(p) - p.y;
        if (depth <= 0.0f) continue;
        const float f = std::min(depth * depthScale, 1.0f);
        wet += f * share;
        const float heave = body->getPointVelocity(p).y;
        // With the defaults, four points and a depth of 0.25 m, f is 0.5 and the lift 0.25 * 20000
        // * 0.5 = 2500 N; rising at 1 m/s takes 250 N off it.
        body->addForceAtPosition(Vector3::up() * (share * (buoyancy * f - heaveDamping * f * heave)), p);
    }
    submerged_ = wet;
    if (wet <= 0.0f) return;
    // Drag as a share of the motion per second, so it holds back a light and a heavy hull alike.
    const float dt = world().clock().fixedDeltaTime;
    // The floor at zero keeps strong drag from reversing the motion.
    const float keep = std::max(0.0f, 1.0f - waterDrag * wet * dt);
    const float keepSpin = std::max(0.0f, 1.0f - angularWaterDrag * wet * dt);
    body->setVelocity(body->velocity() * keep);
    body->setAngularVelocity(body->angularVelocity() * keepSpin);
}

}  // namespace engine::boat
