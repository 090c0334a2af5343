/*
 * Turns a route and a set of brake zones into steering, throttle and brake inputs for a car
 * controller. Each drive call first moves the route index past the points already reached, then
 * picks a desired speed, and lastly writes the inputs. Zones add and remove themselves through
 * enterZone and leaveZone; the references may go null, so they are checked when read.
 */
#include "platform/packages/carphysics/car_ai_controller.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/math/mathf.hpp"
#include "platform/packages/carphysics/brake_zone.hpp"
#include "platform/packages/carphysics/car_controller.hpp"

namespace engine::carphysics {

namespace {
constexpr float kSpeedGain = 0.08f;  // input per km/h of speed error
constexpr float kHoldSpeed = 1.0f;   // km/h: below this a stopping car sets its handbrake
}  // namespace

float CarAIController::zoneSpeedLimit() const {
    float limit = std::numeric_limits<float>::infinity();
    for (const auto& z : zones_) {
        // Inactive zones are skipped but stay listed, so one switched back on counts again without
        // another enterZone.
        if (const BrakeZone* zone = z.get(); zone != nullptr && zone->isActiveAndEnabled()) {
            limit = std::min(limit, std::max(0.0f, zone->targetSpeed));
        }
    }
    return limit;
}

void CarAIController::resetRoute() {
    index_ = 0;
    finished_ = false;
}

void CarAIController::enterZone(BrakeZone& zone) {
    std::erase_if(zones_, [](const Ref<BrakeZone>& z) { return z.get() == nullptr; });
    if (std::none_of(zones_.begin(), zones_.end(),
                     [&](const Ref<BrakeZone>& z) { return z.get() == &zone; })) {
        zones_.emplace_back(&zone);
    }
}

void CarAIController::leaveZone(BrakeZone& zone) {
    std::erase_if(zones_, [&](const Ref<BrakeZone>& z) { return z.get() == nullptr || z.get() == &zone; });
}

void CarAIController::drive(CarController& car) {
    const Transform& t = car.transform();
    const Vector3 pos = t.position();
    auto flatDistance = [&](const Vector3& p) { return Vector3{p.x - pos.x, 0.0f, p.z - pos.z}.magnitude(); };
    if (!waypoints.empty() && !finished_) {
        // waypoints is public and may have shrunk since the last step.
        index_ = std::clamp(index_, 0, static_cast<int>(waypoints.size()) - 1);
        // Several way-points can fall behind in one step at speed.
        for (size_t guard = 0;
             guard < waypoints.size() && flatDistance(waypoints[static_cast<size_t>(index_)]) < reachDistance;
             ++guard) {
            if (index_ + 1 < static_cast<int>(waypoints.size())) {
                ++index_;
            } else if (loop) {
                index_ = 0;
            } else {
                finished_ = true;
                break;
            }
        }
    }
    float desired = std::min(std::max(0.0f, targetSpeed), zoneSpeedLimit());
    float steer = 0.0f;
    if (waypoints.empty() || finished_) {
        desired = 0.0f;
    } else {
        const Vector3 local = t.inverseTransformDirection(waypoints[static_cast<size_t>(index_)] - pos);
        // A point 10 m to the right and 10 m ahead gives 45 degrees, which a 35 degree limit
        // clamps to full steer, and that halves the desired speed.
        const float angle = std::atan2(local.x, local.z) * mathf::kRad2Deg;
        steer = std::clamp(angle / std::max(1.0f, car.maxSteerAngle), -1.0f, 1.0f);
        desired *= 1.0f - 0.5f * std::fabs(steer);  // slow into bends
    }
    const float v = car.speed();
    const float error = desired - v;
    car.steerInput = steer;
    if (desired <= 0.0f) {
        car.throttleInput = 0.0f;
        car.brakeInput = 1.0f;
        // With the handbrake set, the controller goes on treating brakeInput as braking at a
        // standstill; without it the same input would drive the car backwards.
        car.handbrakeInput = std::fabs(v) < kHoldSpeed ? 1.0f : 0.0f;
        return;
    }
    car.handbrakeInput = 0.0f;
    car.throttleInput = std::clamp(error * kSpeedGain, 0.0f, 1.0f);
    // No braking at 2 km/h or less, where the controller would take the brake input as reverse.
    // Above that, 5 km/h too fast gives 0.4.
    car.brakeInput = v > 2.0f ? std::clamp(-error * kSpeedGain, 0.0f, 1.0f) : 0.0f;
}

}  // namespace engine::carphysics
