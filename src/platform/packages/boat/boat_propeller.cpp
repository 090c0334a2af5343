/*
 * Turns the stored steer and throttle into forces on the rigid body once per fixed step. Two
 * wetness tests steer the flow: the hull's submerged fraction decides whether the step acts at
 * all, and the water height at the propeller decides whether push and wash count. The body and
 * hull are looked up in onStart, and without the body the step does nothing.
 */
#include "platform/packages/boat/boat_propeller.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/boat/boat_buoyancy.hpp"
#include "platform/packages/boat/water_surface.hpp"

namespace engine::boat {

namespace {
constexpr float kDegToRad = 0.0174532925f;
Vector3 flat(Vector3 v) {
    v.y = 0.0f;
    return v;
}
}  // namespace

void BoatPropeller::setAxes(float steer, float throttle) {
    steer_ = std::clamp(steer, -1.0f, 1.0f);
    throttle_ = std::clamp(throttle, -1.0f, 1.0f);
}

float BoatPropeller::speed() const {
    const Rigidbody* body = body_.get();
    // Before onStart has run body_ is empty, so the speed falls back to a direct lookup.
    if (body == nullptr) body = gameObject().getComponent<Rigidbody>();
    if (body == nullptr) return 0.0f;
    return Vector3::dot(body->velocity(), flat(transform().forward()).normalized()) * 3.6f;
}

void BoatPropeller::onStart() {
    body_ = gameObject().getComponent<Rigidbody>();
    hull_ = gameObject().getComponent<BoatBuoyancy>();
}

void BoatPropeller::onFixedUpdate() {
    wet_ = false;
    Rigidbody* body = body_.get();
    const auto* surface = dynamic_cast<const WaterSurface*>(water.get());
    if (body == nullptr || body->isKinematic() || surface == nullptr) return;
    const Vector3 prop = transform().transformPoint(propellerPoint);
    wet_ = surface->getWaterHeight(prop) > prop.y;
    const BoatBuoyancy* hull = hull_.get();
    // A boat without a BoatBuoyancy component counts as afloat.
    const bool afloat = hull == nullptr || hull->submergedFraction() > 0.0f;
    if (!afloat) return;  // out of the water: nothing to push on, nothing to steer with
    const float dt = world().clock().fixedDeltaTime;
    const Vector3 heading = flat(transform().forward()).normalized();
    // The heading turned a quarter to the right: (0, 0, 1) gives (1, 0, 0).
    const Vector3 side{heading.z, 0.0f, -heading.x};
    const Vector3 v = body->velocity();
    if (wet_ && throttle_ != 0.0f) {
        const float push = throttle_ * thrust * (throttle_ < 0.0f ? reverseShare : 1.0f);
        body->addForce(heading * push, ForceMode::Acceleration);
    }
    // The keel: most of the slide goes each second.
    const float slide = Vector3::dot(v, side);
    // With a grip of 2.5 and a 0.02 s step, 5% of the slide goes. The cap at 1 keeps a long step
    // from throwing the hull the other way.
    body->addForce(side * (-slide * std::min(1.0f, keelGrip * dt)), ForceMode::VelocityChange);
    // The rudder: the turn rate it asks for, taken up over a fraction of a second.
    const float along = Vector3::dot(v, heading);
    float bite = std::clamp(along / rudderSpeed, -1.0f, 1.0f);
    // This also replaces a small negative bite, so throttle ahead while drifting slowly astern
    // already steers as if going ahead.
    if (wet_ && throttle_ > 0.0f && std::fabs(bite) < washTurnShare) bite = washTurnShare;
    const float wanted = steer_ * turnRate * kDegToRad * bite;
    const float turning = body->angularVelocity().y;
    body->addTorque(Vector3::up() * ((wanted - turning) * std::min(1.0f, turnResponse * dt)),
                    ForceMode::VelocityChange);
}

}  // namespace engine::boat
