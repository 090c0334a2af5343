#pragma once
// Bullet's dynamics world with the per-step passes and ray tests narrowed to what can matter.
// Included only by the physics .cpp files.
#include <btBulletDynamicsCommon.h>

namespace engine::detail {

/// Static and kinematic objects only move when the physics world pushes a Transform into them,
/// and it updates their boxes then; so the per-step box update covers the dynamic bodies alone.
/// The velocity of a kinematic body that moved without turning is worked out without the
/// rotation difference (most street cars on a straight). Rays skip objects whose own box they
/// miss, and meet boxes (the streets, the buildings, the cars) by an exact slab test instead of
/// Bullet's iterative cast.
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

/// How a segment meets a box shape.
enum class BoxEntry { Miss, Hit, Unsure };

/// Where the segment from `from` to `to` enters the box of half size `half` placed at `frame`:
/// the fraction along it and the normal of the face it enters by, in world space. Bullet rounds
/// a box's edges by its collision margin, so an entry within `margin` of an edge, or a segment
/// that starts inside, is Unsure: Bullet's own test has the say there.
BoxEntry segmentEntersBox(const btVector3& from, const btVector3& to, const btTransform& frame,
                          const btVector3& half, btScalar margin, btScalar& fraction, btVector3& normal);

}  // namespace engine::detail
