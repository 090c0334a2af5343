#pragma once
// Where a "Damage" message comes from. A message carries one value, so the kit's weapons note
// the hit point (and who struck) here for the length of the delivery; a receiver that wants to
// place a blood spray or turn towards the shooter reads it, any other time it is empty.
#include <optional>

#include "platform/core/ref.hpp"
#include "platform/math/vector3.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace engine::weaponkit {

/// World service: the hit being delivered.
class HitReport {
public:
    /// The hit point of the "Damage" being delivered, or none (explosions, plain calls).
    std::optional<Vector3> point;
    /// The object that dealt it (the firing component's object), when known.
    Ref<GameObject> source;

    static HitReport& of(World& world);
};

/// Sets the report for one delivery and clears it afterwards, even when nested.
class ScopedHit {
public:
    ScopedHit(World& world, const Vector3& point, GameObject* source);
    ~ScopedHit();
    ScopedHit(const ScopedHit&) = delete;
    ScopedHit& operator=(const ScopedHit&) = delete;

private:
    HitReport& report_;
    std::optional<Vector3> previousPoint_;
    Ref<GameObject> previousSource_;
};

}  // namespace engine::weaponkit
