// Collide and slide for the walking capsule. A move runs in three passes: lift by the step
// height (when walking on ground), slide horizontally (walls are flattened to vertical planes
// so a steep slope cannot be climbed), then come down by the vertical motion plus the lift.
// Every sweep stops skinWidth short of what it hits, so the next sweep starts clear of it.
//
// The colliders a move can meet are gathered once per move from the broadphase (a box around
// the whole path) and filtered by layer and trigger there; boxes, spheres and capsules are then
// handled with exact distances, triangle meshes by Bullet's convex sweep and contact test.
#include "platform/physics/character_controller.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/math/mathf.hpp"
#include "platform/physics/detail/bullet_world.hpp"
#include "platform/physics/detail/character_controller_geometry.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace engine {

using detail::fromBt;
using detail::toBt;

namespace {

// Limits how many surfaces one slide can turn along; motion still left after that is dropped,
// which ends the loop in tight corners.
constexpr int kSlideBounces = 4;
constexpr float kMinStep = 1e-5f;

btCapsuleShape capsuleOf(float radius, float height) {
    // Bullet wants the distance between the cap centres, not the full height: radius 0.5 and
    // height 2 give 1. A height below the diameter gives a sphere.
    return btCapsuleShape(radius, std::max(0.0f, height - 2.0f * radius));
}

PhysicsWorld& physicsOf(const CharacterController& cc) {
    PhysicsWorld& pw = cc.world().service<PhysicsWorld>();
    // The sync is skipped while this controller's own entry is present, up to date and in the
    // world.
    if (detail::PhysicsAccess::entry(cc) == nullptr || detail::PhysicsAccess::entry(cc)->dirty ||
        !detail::PhysicsAccess::entry(cc)->inWorld)
        pw.syncTransforms();
    return pw;
}

/// Whether a contact or hit with `c` blocks the controller.
bool blocks(const Collider* c, const CharacterController& self, LayerMask mask) {
    // Other colliders on the controller's own object are left out as well, or the capsule would
    // collide with itself.
    return c != nullptr && c != &self && !c->isTrigger() && maskHasLayer(mask, c->gameObject().layer()) &&
           &c->gameObject() != &self.gameObject();
}

// Keeps the nearest blocking hit of a Bullet sweep. Returning the current closest fraction
// unchanged is how a hit is passed over without shortening the search.
struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
    const CharacterController* self;
    LayerMask mask;
    btVector3 motion;
    Sweep(const btVector3& a, const btVector3& b) : ClosestConvexResultCallback(a, b) {}
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Shape info comes with hits on parts such as mesh triangles; -1 stands for a shape
        // without parts.
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        if (!blocks(detail::colliderOf(r.m_hitCollisionObject, nullptr, index), *self, mask))
            return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(motion) > 0) return m_closestHitFraction;  // moving away from it
        return ClosestConvexResultCallback::addSingleResult(r, true);
    }
};

// Collects the contacts of a probe and keeps the deepest one as the push. Adding them up would
// push too far when several triangles of one face report the same overlap.
struct Overlaps : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    const CharacterController* self;
    LayerMask mask;
    float tolerance = 0.0f;
    btVector3 push{0, 0, 0};
    bool any = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Bullet may pass the pair in either order, so the probe's side decides which collider and
        // index to look at, and which way the normal counts.
        const bool aIsProbe = a->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = aIsProbe ? b : a;
        if (!blocks(detail::colliderOf(other->getCollisionObject(), other->getCollisionShape(),
                                       aIsProbe ? indexB : indexA),
                    *self, mask)) {
            return 0;
        }
        // Distance is negative inside a shape: with a tolerance of 0.001, -0.0005 is ignored and
        // -0.01 counts.
        if (cp.getDistance() >= -tolerance) return 0;
        any = true;
        // The normal points from B to A; push the probe out of the other side.
        const btVector3 out = cp.m_normalWorldOnB * (aIsProbe ? 1.0f : -1.0f);
        const btVector3 step = out * -cp.getDistance();
        if (step.length2() > push.length2()) push = step;
        return 0;
    }
};

/// One shape near the path of a move, with what the exact tests need of it.
struct Candidate {
    // Other is whatever describe() has no exact form for; such shapes go to Bullet and not to
    // gapTo().
    enum class Kind { Box, Sphere, Capsule, Other } kind = Kind::Other;
    // Both pointers are borrowed from the physics world, so a candidate must not outlive the move
    // or fit test that gathered it. For a compound, shape is the child and object the whole body.
    const btCollisionObject* object = nullptr;
    const btCollisionShape* shape = nullptr;
    btTransform frame;
    Vector3 centre;
    Quaternion rotation;
    Vector3 half;          // box
    float radius = 0.0f;   // sphere, capsule
    detail::Segment axis;  // capsule
};

// Collects the broadphase matches unfiltered; returning true keeps the search going. Layers,
// triggers and the controller itself are sorted out in gatherNear().
struct Gather final : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*> objects;
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

Candidate describe(const btCollisionObject* object, const btCollisionShape* shape, const btTransform& frame) {
    Candidate c;
    c.object = object;
    c.shape = shape;
    c.frame = frame;
    c.centre = fromBt(frame.getOrigin());
    c.rotation = fromBt(frame.getRotation());
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            c.kind = Candidate::Kind::Box;
            // Bullet stores a box's half extents less its collision margin; without adding it back
            // the capsule would sink into the box by that much.
            c.half = fromBt(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            c.kind = Candidate::Kind::Sphere;
            c.radius = static_cast<const btSphereShape*>(shape)->getRadius();
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* cap = static_cast<const btCapsuleShape*>(shape);
            c.kind = Candidate::Kind::Capsule;
            c.radius = cap->getRadius();
            // The half height goes into the capsule's own up axis, then the frame turns both ends
            // into world space. For up axis 1 and half height 0.5 the local ends are (0, -0.5, 0)
            // and (0, 0.5, 0).
            btVector3 along(0, 0, 0);
            along[cap->getUpAxis()] = cap->getHalfHeight();
            c.axis = {fromBt(frame(-along)), fromBt(frame(along))};
            break;
        }
        default:
            c.kind = Candidate::Kind::Other;
            break;
    }
    return c;
}

/// Gap between the walking capsule (axis, radius) and an analytic candidate.
detail::Gap gapTo(const Candidate& c, const detail::Segment& axis, float radius) {
    switch (c.kind) {
        case Candidate::Kind::Box:
            return detail::capsuleToBox(axis, radius, c.centre, c.rotation, c.half);
        case Candidate::Kind::Sphere:
            return detail::capsuleToSphere(axis, radius, c.centre, c.radius);
        case Candidate::Kind::Capsule:
            return detail::capsuleToCapsule(axis, radius, c.axis, c.radius);
        case Candidate::Kind::Other:
            break;
    }
    // Callers test for Other before they come here, so this empty gap is not used as a distance.
    return {};
}

}  // namespace

namespace detail {
/// The shapes a move (or a fit test) can meet, gathered once.
struct MoveQuery {
    std::vector<Candidate> candidates;
    bool anyOther = false;
};
}  // namespace detail

namespace {

/// Everything blocking the controller whose box overlaps [lo, hi].
detail::MoveQuery gatherNear(const CharacterController& self, const Vector3& lo, const Vector3& hi) {
    const PhysicsWorld& pw = self.world().service<PhysicsWorld>();
    // The mask comes from the controller's own layer, so it meets what the collision settings let
    // that layer meet.
    const LayerMask mask = pw.collisionMask(self.gameObject().layer());
    Gather found;
    detail::PhysicsAccess::impl(pw).dynamics.getBroadphase()->aabbTest(toBt(lo), toBt(hi), found);
    detail::MoveQuery q;
    const btVector3 qlo = toBt(lo), qhi = toBt(hi);
    for (const btCollisionObject* o : found.objects) {
        const btCollisionShape* shape = o->getCollisionShape();
        if (shape == nullptr) continue;
        // A compound's box can touch the path while most of its children are far away, and its
        // children may belong to different colliders. So each child is filtered and box-tested by
        // itself.
        if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                const btCollisionShape* child = compound->getChildShape(i);
                if (!blocks(detail::colliderOf(o, child, i), self, mask)) continue;
                // A child's transform is relative to its body; the product places it in the world,
                // which the exact tests expect.
                const btTransform frame = o->getWorldTransform() * compound->getChildTransform(i);
                btVector3 clo, chi;
                child->getAabb(frame, clo, chi);
                if (!TestAabbAgainstAabb2(clo, chi, qlo, qhi)) continue;
                q.candidates.push_back(describe(o, child, frame));
            }
        } else {
            if (!blocks(detail::colliderOf(o, nullptr, -1), self, mask)) continue;
            q.candidates.push_back(describe(o, shape, o->getWorldTransform()));
        }
        q.anyOther =
            q.anyOther || (!q.candidates.empty() && q.candidates.back().kind == Candidate::Kind::Other);
    }
    return q;
}

/// The capsule's axis when its centre is at `centre`.
detail::Segment axisAt(const Vector3& centre, float radius, float height) {
    // Height 2 and radius 0.5 put the ends 0.5 above and below the centre. Clamping at zero turns
    // a capsule that is too short into a sphere.
    const float h = std::max(0.0f, height * 0.5f - radius);
    return {centre - Vector3::up() * h, centre + Vector3::up() * h};
}

}  // namespace

void CharacterController::setHeight(float height) {
    // A capsule cannot be lower than its two caps, so the height is held at the diameter or more.
    height_ = std::max(height, 2.0f * radius_);
    shapeChanged();
}

void CharacterController::setRadius(float radius) {
    radius_ = std::max(0.01f, radius);
    // A wider radius can lift the height: radius 1 with height 1.5 makes the height 2.
    height_ = std::max(height_, 2.0f * radius_);
    shapeChanged();
}

ColliderShape CharacterController::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius_;
    s.height = height_;
    s.direction = 1;
    return s;
}

// Finds the first candidate met between two centres. On a hit, fraction is the part of the path
// covered and normal belongs to the nearest hit; without one neither is written.
bool CharacterController::sweep(const detail::MoveQuery& q, const Vector3& from, const Vector3& to,
                                float& fraction, Vector3& normal) const {
    const Vector3 motion = to - from;
    const detail::Segment axis = axisAt(from, radius_, height_);
    bool hit = false;
    float best = 1.0f;
    for (const Candidate& c : q.candidates) {
        float f = 1.0f;
        Vector3 n;
        if (c.kind == Candidate::Kind::Other) {
            // Triangle meshes: Bullet's sweep against this one object.
            const PhysicsWorld& pw = world().service<PhysicsWorld>();
            // The shape is swept with an identity rotation, so the capsule stays upright whatever
            // the object's rotation is.
            btCapsuleShape shape = capsuleOf(radius_, height_);
            const btTransform a(btQuaternion::getIdentity(), toBt(from)),
                b(btQuaternion::getIdentity(), toBt(to));
            Sweep cb(a.getOrigin(), b.getOrigin());
            cb.self = this;
            cb.mask = pw.collisionMask(gameObject().layer());
            cb.motion = b.getOrigin() - a.getOrigin();
            // The cast only satisfies Bullet's signature. Passing the candidate's own shape and
            // frame keeps the sweep to that one shape.
            btCollisionWorld::objectQuerySingle(&shape, a, b, const_cast<btCollisionObject*>(c.object),
                                                c.shape, c.frame, cb, 0.0f);
            if (!cb.hasHit()) continue;
            f = cb.m_closestHitFraction;
            n = fromBt(cb.m_hitNormalWorld).normalized();
        } else {
            // Gives the gap with the capsule moved by an offset from its start, so one sweep
            // routine serves boxes, spheres and capsules.
            const auto gapAt = [&](const Vector3& offset) {
                return gapTo(c, detail::Segment{axis.a + offset, axis.b + offset}, radius_);
            };
            if (!detail::sweepCapsule(motion, gapAt, f, n)) continue;
        }
        // The first hit is taken even at a fraction of exactly 1, which the comparison alone would
        // miss because best starts there.
        if (!hit || f < best) {
            hit = true;
            best = f;
            normal = n;
        }
    }
    if (hit) fraction = best;
    return hit;
}

// Pushes the capsule out of what it overlaps before a move. Each round corrects the deepest
// overlap and then measures again, since one push can clear other overlaps or cause new ones. It
// gives up after four rounds, so a capsule wedged between shapes may still overlap.
Vector3 CharacterController::depenetrate(const detail::MoveQuery& q, Vector3 position) const {
    // Overlaps shallower than this are left alone, so plain resting contact does not nudge the
    // capsule.
    constexpr float kTolerance = 0.001f;
    for (int i = 0; i < 4; ++i) {
        const detail::Segment axis = axisAt(position, radius_, height_);
        Vector3 push;
        bool any = false;
        for (const Candidate& c : q.candidates) {
            Vector3 step;
            if (c.kind == Candidate::Kind::Other) {
                const PhysicsWorld& pw = world().service<PhysicsWorld>();
                btCapsuleShape shape = capsuleOf(radius_, height_);
                btCollisionObject probe;
                probe.setCollisionShape(&shape);
                probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(position)));
                Overlaps cb;
                cb.probe = &probe;
                cb.self = this;
                cb.mask = pw.collisionMask(gameObject().layer());
                cb.tolerance = kTolerance;
                detail::PhysicsAccess::impl(pw).dynamics.contactPairTest(
                    &probe, const_cast<btCollisionObject*>(c.object), cb);
                if (!cb.any) continue;
                step = fromBt(cb.push);
            } else {
                const detail::Gap g = gapTo(c, axis, radius_);
                if (g.distance >= -kTolerance) continue;
                step = g.normal * -g.distance;
            }
            any = true;
            if (step.sqrMagnitude() > push.sqrMagnitude()) push = step;
        }
        if (!any) break;
        // One percent extra carries it clear of the surface: an overlap of 0.1 moves it by 0.101.
        position += push * 1.01f;
    }
    return position;
}

// Moves a capsule along a motion, turning what is left along each surface it meets. Flags are
// added to those passed in, so several passes can share one set. The horizontal pass may follow
// walkable ground but not climb walls; the vertical pass ends when it lands.
Vector3 CharacterController::slide(const detail::MoveQuery& q, Vector3 position, Vector3 motion, int bounces,
                                   bool horizontalPass, std::uint32_t& flags) const {
    // The smallest upward part of a normal that still counts as ground: for a limit of 45 degrees
    // about 0.707. The small allowance keeps a slope exactly at the limit walkable despite
    // rounding.
    const float walkable = std::cos(slopeLimit * mathf::kDeg2Rad) - 1e-4f;
    for (int i = 0; i < bounces; ++i) {
        const float dist = motion.magnitude();
        if (dist < kMinStep) break;
        const Vector3 dir = motion / dist;
        float fraction = 1.0f;
        Vector3 n;
        // The sweep looks a skin further than the move: something within the skin is touched,
        // so a capsule resting on the ground stays grounded whatever its small downward move.
        const float reach = dist + skinWidth;
        if (!sweep(q, position, position + dir * reach, fraction, n)) {
            // Nothing lies within the longer reach, so the requested motion is applied, without
            // the added skin.
            position += motion;
            break;
        }
        // With a distance of 0.5 and a skin of 0.08 the reach is 0.58; a hit at half of it allows
        // 0.29 - 0.08 = 0.21. The clamp keeps a capsule already inside the skin from being moved
        // backwards.
        const float travel = std::clamp(fraction * reach - skinWidth, 0.0f, dist);
        position += dir * travel;
        const bool ground = n.y >= walkable;
        if (ground) {
            flags |= kCollidedBelow;
        } else if (n.y < -0.5f) {
            // A normal between this and the walkable limit counts as a side, so a slope too steep
            // to walk on is reported as a wall and not as ground.
            flags |= kCollidedAbove;
        } else {
            flags |= kCollidedSides;
        }
        Vector3 left = dir * std::max(0.0f, dist - travel);
        if (horizontalPass) {
            if (ground) {
                // Following the slope's plane is what lets the horizontal pass walk up and down
                // ramps.
                left = Vector3::projectOnPlane(left, n);
            } else {
                // A wall or a slope too steep to walk: slide along its vertical plane only.
                Vector3 wall{n.x, 0.0f, n.z};
                wall = wall.normalized();
                // A level ceiling has no horizontal normal and so no wall direction; the rest of
                // the motion is then dropped.
                left = wall == Vector3{} ? Vector3{} : Vector3::projectOnPlane(left, wall);
                // An earlier bounce on a ramp may have tilted the motion upwards; cutting that off
                // keeps a wall from carrying the capsule higher.
                left.y = std::min(left.y, 0.0f);
            }
        } else if (ground && dir.y < 0.0f) {
            // Dropping the rest of the fall keeps a standing capsule from creeping down a walkable
            // slope. Steeper ground takes the branch below and slides.
            break;  // landed
        } else {
            left = Vector3::projectOnPlane(left, n);
        }
        motion = left;
    }
    return position;
}

std::uint32_t CharacterController::move(const Vector3& motion) {
    if (!isActiveAndEnabled()) return kCollidedNone;
    // Called for its sync, so that the shapes gathered below are where their objects now stand.
    physicsOf(*this);
    // The work below is done on the capsule's centre; the offset is taken off again when the
    // object's position is written.
    const Vector3 offset = center();
    const Vector3 start = transform().position() + offset;
    // A move this short keeps the flags and velocity of the last one. Zero motion gets past this
    // test only when minMoveDistance is not above zero.
    if (motion.magnitude() < minMoveDistance) return flags_;
    if (motion.sqrMagnitude() == 0.0f) {
        // Nothing moves (a paused frame): it still touches what it touched.
        velocity_ = {};
        return flags_;
    }
    // Everything the capsule can meet on the way: its path, the step lift and the push-out.
    const float reachOut = motion.magnitude() + stepOffset + skinWidth + 0.1f;
    // The passes below share one gathering, so a shape outside this box would be walked through.
    // With motion 0.1, step 0.3 and skin 0.08 the reach is 0.58, and a capsule of radius 0.5 and
    // height 2 gets extents of 1.08 and 1.58.
    const Vector3 extent{radius_ + reachOut, height_ * 0.5f + reachOut, radius_ + reachOut};
    const detail::MoveQuery q = gatherNear(*this, start - extent, start + extent);
    Vector3 pos = depenetrate(q, start);
    std::uint32_t flags = kCollidedNone;

    const Vector3 horizontal{motion.x, 0.0f, motion.z};
    float lift = 0.0f;
    // Without ground underfoot there is no lift, so a jump gains no extra height from the step.
    if (horizontal.sqrMagnitude() > kMinStep * kMinStep && stepOffset > 0.0f && isGrounded()) {
        float fraction = 1.0f;
        Vector3 n;
        // Low headroom shortens the lift: with a step of 0.3 and a skin of 0.08, a hit halfway
        // leaves 0.15 - 0.08 = 0.07.
        lift = sweep(q, pos, pos + Vector3::up() * stepOffset, fraction, n)
                   ? std::max(0.0f, fraction * stepOffset - skinWidth)
                   : stepOffset;
        pos.y += lift;
    }
    std::uint32_t liftedFlags = kCollidedNone;
    Vector3 lifted = slide(q, pos, horizontal, kSlideBounces, true, liftedFlags);
    if (lift > 0.0f) {
        // The lift can itself hit a low ceiling ahead; walking on without it may get further.
        std::uint32_t flatFlags = kCollidedNone;
        // The same spot before the lift, so both attempts start from equal ground.
        const Vector3 base{pos.x, pos.y - lift, pos.z};
        const Vector3 flat = slide(q, base, horizontal, kSlideBounces, true, flatFlags);
        const auto reach = [&](const Vector3& p) {
            return Vector3{p.x - pos.x, 0.0f, p.z - pos.z}.sqrMagnitude();
        };
        // Only horizontal progress is compared. The margin gives a tie to the lifted path. When
        // the flat path wins, the lift is cleared, or the last pass would take down height that
        // was not gained.
        if (reach(flat) > reach(lifted) + 1e-6f) {
            lifted = flat;
            liftedFlags = flatFlags;
            lift = 0.0f;
        }
    }
    flags |= liftedFlags;
    // Takes the lift back together with the vertical motion: -0.02 after a lift of 0.3 sweeps down
    // 0.32, and a step underneath stops it early, which is how the capsule ends up on top.
    pos = slide(q, lifted, Vector3{0.0f, motion.y - lift, 0.0f}, kSlideBounces, false, flags);

    transform().setPosition(pos - offset);
    if (auto* e = detail::PhysicsAccess::entry(*this); e != nullptr && e->object && e->inWorld) {
        // Bullet's object and its broadphase box are moved at once, so queries later in the same
        // frame meet the capsule at its new place.
        e->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(pos)));
        detail::PhysicsAccess::impl(world().service<PhysicsWorld>())
            .dynamics.updateSingleAabb(e->object.get());
        e->lastPos = transform().position();
        e->lastRot = transform().rotation();
    }
    const Clock& clock = world().clock();
    const float dt = clock.inFixedStep ? clock.fixedDeltaTime : clock.deltaTime;
    // This is the motion achieved, push-out included, not the one asked for: walking straight into
    // a wall gives about zero. A zero time step gives zero instead of a division.
    velocity_ = dt > 0.0f ? (pos - start) / dt : Vector3{};
    flags_ = flags;
    return flags;
}

// Moves by a horizontal speed and supplies gravity itself; the vertical part of the speed is
// ignored.
bool CharacterController::simpleMove(const Vector3& speed) {
    const Clock& clock = world().clock();
    const float dt = clock.inFixedStep ? clock.fixedDeltaTime : clock.deltaTime;
    // Falling builds on the velocity the last move achieved: at -5 and a step of 0.02 it becomes
    // about -5.2. Limiting the old value to -50 first caps the fall just beyond that.
    const float fall = std::max(velocity_.y, -50.0f) - 9.81f * dt;
    // On the ground a steady downward push replaces the growing fall speed, which keeps contact
    // with the floor and down slopes.
    move(Vector3{speed.x * dt, (isGrounded() ? -9.81f * dt : fall * dt), speed.z * dt});
    return isGrounded();
}

// Tells whether a capsule of another height would fit with its feet where they are now, for
// example before standing up. Nothing is moved or resized.
bool CharacterController::fitsHeight(float height) const {
    physicsOf(*this);
    const float h = std::max(height, 2.0f * radius_);
    const Vector3 bottom = transform().position() + center() - Vector3::up() * (height_ * 0.5f);
    // Raising the capsule by the skin keeps the floor it stands on from counting as an obstacle.
    const Vector3 centre = bottom + Vector3::up() * (h * 0.5f + skinWidth);
    // The extra 0.05 only widens the search; the exact tests below decide.
    const Vector3 extent{radius_ + 0.05f, h * 0.5f + 0.05f, radius_ + 0.05f};
    const detail::MoveQuery q = gatherNear(*this, centre - extent, centre + extent);
    const detail::Segment axis = axisAt(centre, radius_, h);
    for (const Candidate& c : q.candidates) {
        if (c.kind == Candidate::Kind::Other) {
            const PhysicsWorld& pw = world().service<PhysicsWorld>();
            btCapsuleShape shape = capsuleOf(radius_, h);
            btCollisionObject probe;
            probe.setCollisionShape(&shape);
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
            Overlaps cb;
            cb.probe = &probe;
            cb.self = this;
            cb.mask = pw.collisionMask(gameObject().layer());
            // No overlap is forgiven here, unlike in depenetrate(), which matches the zero limit
            // used for the analytic shapes.
            cb.tolerance = 0.0f;
            detail::PhysicsAccess::impl(pw).dynamics.contactPairTest(
                &probe, const_cast<btCollisionObject*>(c.object), cb);
            if (cb.any) return false;
        } else if (gapTo(c, axis, radius_).distance < 0.0f) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
