/*
 * Holds the point and source of the hit being delivered in the world's HitReport; a ScopedHit puts
 * the earlier values back when it ends, so nested hits unwind.
 */
#include "platform/packages/weaponkit/detail/hit_report.hpp"

#include "platform/core/world.hpp"

namespace engine::weaponkit {

HitReport& HitReport::of(World& world) {
    return world.service<HitReport>();
}

ScopedHit::ScopedHit(World& world, const Vector3& point, GameObject* source)
    : report_(HitReport::of(world)), previousPoint_(report_.point), previousSource_(report_.source) {
    report_.point = point;
    report_.source = source;
}

ScopedHit::~ScopedHit() {
    report_.point = previousPoint_;
    report_.source = previousSource_;
}

}  // namespace engine::weaponkit
