#pragma once
// Bullet's dynamics world with the per-step passes and the ray tests narrowed to what can matter.
// Included only by the physics .cpp files.
#include <btBulletDynamicsCommon.h>

namespace engine::detail {

/// Static and kinematic objects only move when the physics world pushes a Transform into them,
/// and it updates their boxes then; so the per-step box update covers the dynamic bodies alone.
/// The velocity of a kinematic body that moved without turning is worked out without the
/// rotation difference (most street cars on a straight). Rays skip the objects whose own box they
/// miss before Bullet's (costly) exact test against their shapes.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;
    void rayTest(const btVector3& from, const btVector3& to, RayResultCallback& callback) const override;

protected:
    void saveKinematicState(btScalar timeStep) override;
};

/// Whether the segment from `from` to `to` touches the axis-aligned box from `lo` to `hi`.
bool segmentTouchesAabb(const btVector3& from, const btVector3& to, const btVector3& lo, const btVector3& hi);

}  // namespace engine::detail
