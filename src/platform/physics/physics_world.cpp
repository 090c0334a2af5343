/*
 * Keeps a Bullet simulation in step with the engine's colliders and rigid bodies, and turns its
 * contacts into trigger and collision callbacks. Components that join, change or leave mostly just
 * mark their entry dirty; flushStructure later builds the Bullet shapes and objects, colliders
 * first because they decide which bodies need a rebuild. A fixed step flushes, copies Transforms
 * moved by game code into Bullet, runs the wheels, applies queued forces, simulates once and
 * writes dynamic poses back. It then compares the pairs touching now with those of the previous
 * step to send enter, stay and exit. The entry maps, dirty flags and pair table in Impl are shared
 * by these stages, and since callbacks can remove colliders in the middle of delivery, pairs are
 * taken out of the table before their exits are sent.
 */
#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/detail/bullet_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/wheel_collider.hpp"

namespace engine {

namespace detail {
void stepWheels(PhysicsWorld::Impl& impl, const PhysicsWorld& world, float dt);  // wheel_collider.cpp
}

using detail::BodyEntry;
using detail::ColliderEntry;
using detail::fromBt;
using detail::toBt;

namespace {

// Largest gap at which two solid colliders still count as touching. Bullet also keeps contact
// points with a small positive distance, so a body resting a hair above the ground goes on
// reporting contact.
constexpr float kSolidContactDistance = 0.01f;
constexpr float kBroadphasePrediction = 1.0f;  // of the box's half size, along its motion
constexpr float kTeleportDistance = 5.0f;      // a kinematic move longer than this in one step is a jump

// The quaternion is compared component by component, so q and -q count as different although they
// are the same rotation. That costs one needless update and never hides a real move.
bool samePose(const Vector3& p, const Quaternion& q, const Vector3& lp, const Quaternion& lq) {
    return p == lp && q.x == lq.x && q.y == lq.y && q.z == lq.z && q.w == lq.w;
}

btTransform frameOf(const Vector3& p, const Quaternion& q) {
    return btTransform(toBt(q), toBt(p));
}

/// World frame of a collider's shape: its Transform (at `p`, `q`), offset by the scaled centre.
btTransform colliderFrame(const Collider& c, const Vector3& p, const Quaternion& q) {
    // With no centre offset the shape frame is just the Transform's pose, which saves the scale
    // lookup and the rotation.
    if (c.center() == Vector3{}) return frameOf(p, q);
    // The scale keeps its sign here, unlike in buildShape: a centre of x = 2 under a scale of x =
    // -1 lands at -2, on the mirrored side. The scaled offset is then turned by q into world
    // space.
    return frameOf(p + q * Vector3::scale(c.transform().lossyScale(), c.center()), q);
}

btTransform colliderFrame(const Collider& c) {
    const Transform& t = c.transform();
    return colliderFrame(c, t.position(), t.rotation());
}

// Shape sizes must not be negative, so a mirrored object gets the same extents as an unmirrored
// one.
Vector3 absScale(const Transform& t) {
    const Vector3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

/// Builds the Bullet shape of a collider, with the object's scale baked in.
void buildShape(ColliderEntry& e) {
    // The scale is fixed into the shape at this point, so a new scale reaches Bullet only through
    // another build. The old shape is freed when e.shape is assigned, so no Bullet object or
    // compound may still be using it; flushStructure detaches it first.
    const Collider& c = *e.collider;
    const ColliderShape s = c.shape();
    const Vector3 k = absScale(c.transform());
    e.mesh.reset();
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // Bullet takes half extents. A size of (2, 1, 4) under a scale of (1, -2, 0.5) becomes
            // (2, 2, 2) and so half extents of (1, 1, 1). A flat side is raised to 0.001 so the
            // box keeps some thickness.
            const Vector3 h = Vector3::scale(s.size, k) * 0.5f;
            e.shape = std::make_unique<btBoxShape>(
                btVector3(std::max(h.x, 1e-3f), std::max(h.y, 1e-3f), std::max(h.z, 1e-3f)));
            break;
        }
        case ColliderShape::Kind::Sphere:
            // A sphere cannot be stretched, so the largest axis scale wins: radius 0.5 under a
            // scale of (1, 3, 2) gives 1.5.
            e.shape = std::make_unique<btSphereShape>(std::max(1e-3f, s.radius * std::max({k.x, k.y, k.z})));
            break;
        case ColliderShape::Kind::Capsule: {
            // Direction 0 is X, 2 is Z and any other value is Y. The height follows the scale of
            // that axis, the radius the larger scale of the other two.
            const float along = s.direction == 0 ? k.x : (s.direction == 2 ? k.z : k.y);
            const float across = s.direction == 0
                                     ? std::max(k.y, k.z)
                                     : (s.direction == 2 ? std::max(k.x, k.y) : std::max(k.x, k.z));
            const float r = std::max(1e-3f, s.radius * across);
            // The collider's height includes both round caps, while Bullet wants just the cylinder
            // between them. Height 2 and radius 0.5 give 2 - 1 = 1; height 0.8 with the same
            // radius would give -0.2 and is clamped to 0, which leaves a sphere.
            const float cyl = std::max(0.0f, s.height * along - 2.0f * r);
            if (s.direction == 0) {
                e.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
            } else if (s.direction == 2) {
                e.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
            } else {
                e.shape = std::make_unique<btCapsuleShape>(r, cyl);
            }
            break;
        }
        case ColliderShape::Kind::Mesh: {
            auto mesh = std::make_unique<btTriangleMesh>();
            if (s.vertices != nullptr && s.indices != nullptr) {
                const auto& v = *s.vertices;
                const auto& ix = *s.indices;
                // Indices are read in threes and an incomplete last group is dropped: seven
                // indices make two triangles. The indices themselves are not range checked, so
                // they must be valid for the vertex array.
                for (size_t i = 0; i + 2 < ix.size(); i += 3) {
                    mesh->addTriangle(toBt(Vector3::scale(v[static_cast<size_t>(ix[i])], k)),
                                      toBt(Vector3::scale(v[static_cast<size_t>(ix[i + 1])], k)),
                                      toBt(Vector3::scale(v[static_cast<size_t>(ix[i + 2])], k)));
                }
            }
            if (mesh->getNumTriangles() == 0) {
                // Bullet refuses an empty mesh; a tiny sphere far below stands in for "nothing".
                e.shape = std::make_unique<btSphereShape>(1e-3f);
            } else {
                e.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
                // The Bullet shape keeps a plain pointer to the triangle data, so the entry has to
                // own the mesh for as long as it owns the shape.
                e.mesh = std::move(mesh);
            }
            break;
        }
    }
    // This link back to the entry is how colliderOf and colliderEntryOf get from a Bullet shape to
    // its collider. It stays valid because entries live on the heap and do not move when the map
    // changes.
    e.shape->setUserPointer(&e);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
Collider* detail::colliderOf(const btCollisionObject* object, const btCollisionShape* shape, int index) {
    // The shape names its collider directly, so it is preferred. The object and index are used
    // when the shape is null or carries no pointer, as a compound does.
    if (shape != nullptr && shape->getUserPointer() != nullptr) {
        return static_cast<ColliderEntry*>(shape->getUserPointer())->collider;
    }
    const ColliderEntry* e = colliderEntryOf(object, index);
    return e != nullptr ? e->collider : nullptr;
}

detail::ColliderEntry* detail::colliderEntryOf(const btCollisionObject* object, int index) {
    if (object == nullptr || object->getUserPointer() == nullptr) return nullptr;
    // The user index tells which entry type the user pointer refers to, so it must be read before
    // the cast. For a standalone collider the child index is irrelevant; on a mesh it may be a
    // triangle number.
    if (object->getUserIndex() == kKindCollider) return static_cast<ColliderEntry*>(object->getUserPointer());
    const auto* body = static_cast<const BodyEntry*>(object->getUserPointer());
    const btCompoundShape* compound = body->compound.get();
    if (compound == nullptr || compound->getNumChildShapes() == 0) return nullptr;
    // An index that names no child, such as Bullet's -1, falls back to the first child, so the
    // result is some collider of the body rather than null. A body without shapes has already
    // returned null.
    if (index < 0 || index >= compound->getNumChildShapes()) index = 0;
    return static_cast<ColliderEntry*>(compound->getChildShape(index)->getUserPointer());
}

bool PhysicsWorld::Impl::accepts(const Collider* c, LayerMask mask, bool triggers) {
    return c != nullptr && maskHasLayer(mask, c->gameObject().layer()) && (triggers || !c->isTrigger());
}

// Flattens the maps into arrays that the step walks. The arrays hold raw entry pointers, so
// whatever adds or erases an entry must set listsDirty, or a later walk would follow a freed one.
void PhysicsWorld::Impl::refreshLists() {
    if (!listsDirty) return;
    listsDirty = false;
    colliderList.clear();
    for (auto& [c, e] : colliders) colliderList.emplace_back(c, e.get());
    bodyList.clear();
    for (auto& [b, e] : bodies) bodyList.emplace_back(b, e.get());
}

// A coarse test before a collider is known. For a body, true means just that at least one member
// passes, so the collider finally hit still has to go through accepts. A body with no members
// yields false, and an object without an entry yields true.
bool PhysicsWorld::Impl::mayAccept(const btCollisionObject* object, LayerMask mask, bool triggers) {
    if (object == nullptr || object->getUserPointer() == nullptr) return true;
    if (object->getUserIndex() == detail::kKindCollider)
        return accepts(static_cast<const ColliderEntry*>(object->getUserPointer())->collider, mask, triggers);
    const auto* body = static_cast<const BodyEntry*>(object->getUserPointer());
    return std::any_of(body->members.begin(), body->members.end(),
                       [&](const ColliderEntry* m) { return accepts(m->collider, mask, triggers); });
}

// Once this callback is installed Bullet asks it instead of comparing group and mask bits, so the
// filter values passed when objects are added do not decide which pairs form.
bool PhysicsWorld::Impl::Filter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return impl->pairAllowed(static_cast<const btCollisionObject*>(a->m_clientObject),
                             static_cast<const btCollisionObject*>(b->m_clientObject));
}

// Bullet asks this when a pair is about to form, not on each step. A change of layer, trigger flag
// or kinematic state therefore needs the object to be removed and added again, which is what the
// dirty flags bring about.
bool PhysicsWorld::Impl::pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    struct Side {
        int layer = 0;
        bool trigger = false, mover = false, dynamic = false;
        const GameObject* owner = nullptr;
    };
    auto side = [](const btCollisionObject* o, Side& s) {
        if (o == nullptr || o->getUserPointer() == nullptr) return false;  // a query's probe
        if (o->getUserIndex() == detail::kKindCollider) {
            const auto* e = static_cast<const ColliderEntry*>(o->getUserPointer());
            s.layer = e->collider->gameObject().layer();
            s.trigger = e->collider->isTrigger();
            s.mover = e->mover;
            s.owner = e->owner;
        } else {
            const auto* e = static_cast<const BodyEntry*>(o->getUserPointer());
            // A body answers with the layer of its own object, whatever layers its member
            // colliders are on.
            s.layer = e->body->gameObject().layer();
            s.mover = true;
            s.dynamic = !e->body->isKinematic();
            s.owner = &e->body->gameObject();
        }
        return true;
    };
    Side sa, sb;
    if (!side(a, sa) || !side(b, sb)) return true;
    // Triggers and meshes below a body are separate Bullet objects but share its owner, so a car's
    // own trigger does not report the car's chassis.
    if (sa.owner == sb.owner) return false;
    if (!layersMeet(sa.layer, sb.layer)) return false;
    // A trigger pair needs one side that can move, and a solid pair needs one dynamic side. A
    // kinematic platform against a static wall forms no pair, yet the same platform against a
    // static trigger does.
    if (sa.trigger || sb.trigger) return sa.mover || sb.mover;
    return sa.dynamic || sb.dynamic;
}

// ---------------------------------------------------------------------------------------------
PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    // The filter reaches the layer table through this pointer, so it is set before the callback is
    // installed and before any object can be added.
    impl_->filter.impl = impl_.get();
    impl_->dynamics.getPairCache()->setOverlapFilterCallback(&impl_->filter);
    impl_->dynamics.setGravity(toBt(gravity_));
    impl_->dynamics.setForceUpdateAllAabbs(false);  // static geometry updates its box when moved
    // A moving object's box in the broadphase tree reaches ahead of it along its way, so a car
    // driving down a street is re-inserted (and its neighbours looked up again) every few steps
    // instead of every step. Only which pairs are looked at changes, never what touches.
    impl_->broadphase.setVelocityPrediction(kBroadphasePrediction);
    world_.addFrameSystem(*this, FrameSlot::Physics);
}

PhysicsWorld::~PhysicsWorld() {
    world_.removeFrameSystem(*this);
    // Bullet holds raw pointers to the objects, so they are taken out while the entries still own
    // them. The components may outlive this world, so their entry pointers are cleared too.
    for (auto& [c, e] : impl_->colliders) {
        if (e->object && e->inWorld) impl_->dynamics.removeCollisionObject(e->object.get());
        detail::PhysicsAccess::setEntry(*c, nullptr);
    }
    for (auto& [b, e] : impl_->bodies) {
        if (e->rb && e->inWorld) impl_->dynamics.removeRigidBody(e->rb.get());
        detail::PhysicsAccess::setEntry(*b, nullptr);
    }
    for (WheelCollider* w : impl_->wheels) detail::PhysicsAccess::setAttachedRigidbody(*w, nullptr);
}

void PhysicsWorld::setGravity(const Vector3& g) {
    gravity_ = g;
    impl_->dynamics.setGravity(toBt(g));
}

void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        Log::error("ignoreLayerCollision: layers must be 0..31, got " + std::to_string(layerA) + " and " +
                   std::to_string(layerB));
        return;
    }
    // The table is kept symmetric, one 32-bit row per layer. Ignoring 3 and 5 sets bit 5 (0x20) in
    // row 3 and bit 3 (0x08) in row 5, so a lookup may start from either layer. With equal layers
    // the second call repeats the first harmlessly.
    auto set = [&](int a, int b) {
        if (ignore) {
            impl_->ignore[a] |= 1u << b;
        } else {
            impl_->ignore[a] &= ~(1u << b);
        }
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Existing pairs were admitted under the old matrix: rebuild everything on those layers.
    for (auto& [c, e] : impl_->colliders) {
        const int l = c->gameObject().layer();
        if (l == layerA || l == layerB) {
            e->dirty = true;
            if (e->body) e->body->dirty = true;
            impl_->structureDirty = true;
        }
    }
}

bool PhysicsWorld::getIgnoreLayerCollision(int layerA, int layerB) const {
    // A layer out of range counts as ignored, which agrees with collisionMask returning no layers
    // for it.
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return true;
    return !impl_->layersMeet(layerA, layerB);
}

LayerMask PhysicsWorld::collisionMask(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return kNoLayers;
    // The stored rows mark what is ignored, so the inverse is what is met: with just bit 5 set in
    // the row, the mask has the other 31 bits.
    return ~impl_->ignore[layer];
}

int PhysicsWorld::colliderCount() const {
    return static_cast<int>(impl_->colliders.size());
}
int PhysicsWorld::bodyCount() const {
    return static_cast<int>(impl_->bodies.size());
}
int PhysicsWorld::followedPairCount() const {
    return static_cast<int>(impl_->pairs.size());
}

// ---------------------------------------------------------------------------------------------
// Joining and leaving. Structural work waits for the next flush; leaving ends overlaps at once,
// so a trigger hears about an occupant that is switched off or destroyed inside it.
namespace {
void endPairsOf(PhysicsWorld::Impl& impl, Collider& c);
void deliverTrigger(Collider& self, Collider& other, int phase);
void deliverCollision(Collider& self, Collider& other, const detail::PairRecord& rec, bool first, int phase,
                      const Vector3& relVel);
}  // namespace

// Adding the same collider twice keeps its single entry and only marks it for another build. The
// Bullet object does not exist until the next flush.
void PhysicsWorld::addCollider(Collider& c) {
    auto& slot = impl_->colliders[&c];
    if (!slot) slot = std::make_unique<ColliderEntry>();
    impl_->listsDirty = true;
    slot->collider = &c;
    slot->dirty = true;
    detail::PhysicsAccess::setEntry(c, slot.get());
    impl_->structureDirty = true;
}

void PhysicsWorld::removeCollider(Collider& c) {
    auto it = impl_->colliders.find(&c);
    if (it == impl_->colliders.end()) return;
    // The entry is moved out of the map but stays alive to the end of this function. Its shape and
    // object can thus be unhooked from Bullet before they are freed.
    std::unique_ptr<ColliderEntry> e = std::move(it->second);
    impl_->colliders.erase(it);
    impl_->listsDirty = true;
    detail::PhysicsAccess::setEntry(c, nullptr);
    if (e->object && e->inWorld) impl_->dynamics.removeCollisionObject(e->object.get());
    if (e->body) {
        std::erase(e->body->members, e.get());
        e->body->dirty = true;
        impl_->structureDirty = true;
        // The compound still points at this shape until the body is rebuilt: rebuild now.
        if (e->body->compound) {
            // Removing a child moves the last one into its slot. Going downwards, the child moved
            // in has already been looked at, so none is skipped.
            for (int i = e->body->compound->getNumChildShapes() - 1; i >= 0; --i) {
                if (e->body->compound->getChildShape(i) == e->shape.get())
                    e->body->compound->removeChildShapeByIndex(i);
            }
        }
    }
    // Exit callbacks run last, when the collider is already out of the map and out of Bullet, so a
    // listener that calls back into this world finds it gone.
    endPairsOf(*impl_, c);
}

void PhysicsWorld::colliderChanged(Collider& c) {
    if (auto* e = detail::PhysicsAccess::entry(c)) {
        e->dirty = true;
        impl_->structureDirty = true;
    }
}

void PhysicsWorld::addBody(Rigidbody& b) {
    auto& slot = impl_->bodies[&b];
    if (!slot) slot = std::make_unique<BodyEntry>();
    impl_->listsDirty = true;
    slot->body = &b;
    slot->dirty = true;
    detail::PhysicsAccess::setEntry(b, slot.get());
    // Colliders below it may have stood alone until now.
    for (Collider* c : b.gameObject().getComponentsInChildren<Collider>()) colliderChanged(*c);
    impl_->structureDirty = true;
}

void PhysicsWorld::removeBody(Rigidbody& b) {
    auto it = impl_->bodies.find(&b);
    if (it == impl_->bodies.end()) return;
    std::unique_ptr<BodyEntry> e = std::move(it->second);
    impl_->bodies.erase(it);
    impl_->listsDirty = true;
    detail::PhysicsAccess::setEntry(b, nullptr);
    if (e->rb && e->inWorld) impl_->dynamics.removeRigidBody(e->rb.get());
    // The velocities are saved on the component, where rebuildBody picks them up if the body joins
    // again. A body that left before its first flush has no Bullet object, so the stored values
    // are kept as they are.
    detail::PhysicsAccess::storedVelocity(b) =
        e->rb ? fromBt(e->rb->getLinearVelocity()) : detail::PhysicsAccess::storedVelocity(b);
    detail::PhysicsAccess::storedAngularVelocity(b) =
        e->rb ? fromBt(e->rb->getAngularVelocity()) : detail::PhysicsAccess::storedAngularVelocity(b);
    for (auto& [c, ce] : impl_->colliders) {
        // Members of the compound match on body, while triggers and meshes that stand alone match
        // just on attached. Both links are cleared before the entry dies with this function.
        if (ce->body == e.get() || ce->attached == &b) {
            ce->body = nullptr;
            ce->attached = nullptr;
            ce->dirty = true;
            endPairsOf(*impl_, *c);
        }
    }
    impl_->structureDirty = true;
}

void PhysicsWorld::bodyChanged(Rigidbody& b) {
    if (auto* e = detail::PhysicsAccess::entry(b)) {
        e->dirty = true;
        impl_->structureDirty = true;
    }
}

void PhysicsWorld::addWheel(WheelCollider& w) {
    if (std::find(impl_->wheels.begin(), impl_->wheels.end(), &w) == impl_->wheels.end())
        impl_->wheels.push_back(&w);
}

void PhysicsWorld::removeWheel(WheelCollider& w) {
    std::erase(impl_->wheels, &w);
}

// ---------------------------------------------------------------------------------------------
bool detail::PoseChain::unchanged(const Transform& t) const {
    // Compares local poses from the object up to its root, which avoids working out the world pose
    // of something that has not moved. Scale is included because a parent's scale moves its
    // children: a child at local x = 1 goes from 1 to 2 when the parent's scale does.
    size_t i = 0;
    for (const Transform* at = &t; at != nullptr; at = at->parent(), ++i) {
        // More ancestors than remembered means the object was reparented. The final size check
        // catches the opposite case, a chain that became shorter.
        if (i == links_.size()) return false;
        const Link& l = links_[i];
        const Quaternion q = at->localRotation();
        if (l.transform != at || !(l.position == at->localPosition()) || !(l.scale == at->localScale()) ||
            q.x != l.rotation.x || q.y != l.rotation.y || q.z != l.rotation.z || q.w != l.rotation.w)
            return false;
    }
    return i == links_.size();
}

void detail::PoseChain::remember(const Transform& t) {
    links_.clear();
    for (const Transform* at = &t; at != nullptr; at = at->parent())
        links_.push_back({at, at->localPosition(), at->localRotation(), at->localScale()});
}

// ---------------------------------------------------------------------------------------------
// Building Bullet objects from the components.
namespace {

void placeStandalone(PhysicsWorld::Impl& impl, ColliderEntry& e) {
    if (!e.object) {
        e.object = std::make_unique<btCollisionObject>();
        e.object->setUserPointer(&e);
        e.object->setUserIndex(detail::kKindCollider);
    }
    // buildShape has just replaced the shape, so a reused object would otherwise still point at
    // the freed one. The caller must already have taken the object out of the world.
    e.object->setCollisionShape(e.shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (e.controller) flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    // Bullet still finds contacts for such an object but does not push anything apart, which is
    // what a trigger needs.
    if (e.collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.object->setCollisionFlags(flags);
    e.object->setWorldTransform(colliderFrame(*e.collider));
    // Bullet skips a pair in which neither object is active. A controller or mover must stay
    // awake, or its trigger would miss static colliders; plain static geometry relies on the other
    // side being awake.
    e.object->setActivationState(e.controller || e.mover ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    e.lastPos = e.collider->transform().position();
    e.lastRot = e.collider->transform().rotation();
    e.chain.forget();
    impl.dynamics.addCollisionObject(e.object.get(), btBroadphaseProxy::DefaultFilter,
                                     btBroadphaseProxy::AllFilter);
    e.inWorld = true;
}

btTransform bodyFrame(const Rigidbody& b, const Vector3& p, const Quaternion& q) {
    // Bullet places a body's origin at its centre of mass. With a centre of (0, -0.5, 0), an
    // unrotated body at y = 2 sits at y = 1.5 in Bullet, and fixedStep subtracts the same offset
    // to get back to 2.
    return frameOf(p + q * b.centerOfMass(), q);
}

btTransform bodyFrame(const Rigidbody& b) {
    return bodyFrame(b, b.transform().position(), b.transform().rotation());
}

void rebuildBody(PhysicsWorld::Impl& impl, BodyEntry& e, const Vector3& gravity) {
    Rigidbody& b = *e.body;
    // The velocity has to survive the rebuild: the live Bullet body has the current one, and the
    // stored values serve a body that has none yet. Contacts reported so far survive as well,
    // since the pair table is keyed by collider and not by Bullet object.
    Vector3 v = detail::PhysicsAccess::storedVelocity(b), w = detail::PhysicsAccess::storedAngularVelocity(b);
    if (e.rb) {
        v = fromBt(e.rb->getLinearVelocity());
        w = fromBt(e.rb->getAngularVelocity());
        if (e.inWorld) impl.dynamics.removeRigidBody(e.rb.get());
        e.inWorld = false;
    }
    const btTransform frame = bodyFrame(b);
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(e.members.size()));
    for (ColliderEntry* m : e.members)
        compound->addChildShape(frame.inverse() * colliderFrame(*m->collider), m->shape.get());
    btVector3 inertia(0, 0, 0);
    // Zero mass tells Bullet that forces cannot move the body, which is how a kinematic one should
    // behave.
    const float mass = b.isKinematic() ? 0.0f : b.mass();
    if (mass > 0.0f) {
        if (compound->getNumChildShapes() > 0) {
            compound->calculateLocalInertia(mass, inertia);
        } else {
            // Without shapes there is nothing to derive inertia from, and Bullet treats zero
            // inertia as unable to rotate. A body of mass 10 gets 1 on each axis instead.
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        }
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
    info.m_startWorldTransform = frame;
    info.m_friction = 0.6f;
    info.m_restitution = 0.0f;
    e.rb = std::make_unique<btRigidBody>(info);
    e.compound = std::move(compound);
    e.rb->setUserPointer(&e);
    e.rb->setUserIndex(detail::kKindBody);
    if (b.isKinematic()) {
        e.rb->setCollisionFlags(e.rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        e.rb->setActivationState(DISABLE_DEACTIVATION);
        // A kinematic body gets its velocity from how its Transform moves, so any carried over
        // from a dynamic phase is dropped.
        v = w = Vector3{};
    }
    const std::uint32_t k = b.constraints();
    // A frozen axis gets factor 0, which cancels what forces and contacts would add along it.
    e.rb->setLinearFactor(btVector3((k & kFreezePositionX) ? 0 : 1, (k & kFreezePositionY) ? 0 : 1,
                                    (k & kFreezePositionZ) ? 0 : 1));
    e.rb->setAngularFactor(btVector3((k & kFreezeRotationX) ? 0 : 1, (k & kFreezeRotationY) ? 0 : 1,
                                     (k & kFreezeRotationZ) ? 0 : 1));
    e.rb->setSleepingThresholds(0.05f, 0.05f);
    impl.dynamics.addRigidBody(e.rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Adding a dynamic body makes Bullet give it the world's gravity, so the body's own choice has
    // to be set afterwards.
    e.rb->setGravity(b.useGravity ? toBt(gravity) : btVector3(0, 0, 0));
    e.rb->setLinearVelocity(toBt(v));
    e.rb->setAngularVelocity(toBt(w));
    e.inWorld = true;
    e.lastPos = b.transform().position();
    e.lastRot = b.transform().rotation();
    e.chain.forget();
    e.dirty = false;
}

}  // namespace

namespace detail {
void flushStructure(PhysicsWorld::Impl& impl, const Vector3& gravity) {
    if (!impl.structureDirty) return;
    impl.structureDirty = false;
    // Colliders go before bodies because this loop fills the member lists and marks the affected
    // bodies dirty. The second loop then rebuilds a body once, however many of its colliders
    // changed.
    for (auto& [c, e] : impl.colliders) {
        if (!e->dirty) continue;
        e->dirty = false;
        if (e->object && e->inWorld) {
            impl.dynamics.removeCollisionObject(e->object.get());
            e->inWorld = false;
        }
        // The old body is marked dirty even if the collider rejoins it below, since its compound
        // has to lose this child or take it in its new form.
        if (e->body) {
            std::erase(e->body->members, e.get());
            e->body->dirty = true;
            e->body = nullptr;
        }
        Rigidbody* rb = c->gameObject().getComponentInParent<Rigidbody>();
        // A Rigidbody without an entry in this world counts as absent, so the collider stands
        // alone.
        BodyEntry* be = rb ? detail::PhysicsAccess::entry(*rb) : nullptr;
        e->controller = dynamic_cast<CharacterController*>(c) != nullptr;
        e->attached = be ? rb : nullptr;
        e->mover =
            be != nullptr || e->controller || c->gameObject().getComponent<CharacterController>() != nullptr;
        e->owner = be ? &rb->gameObject() : &c->gameObject();
        if (be == nullptr && e->mover && !e->controller) {
            // Triggers on a walking character meet what the character meets, not the character.
            e->owner = &c->gameObject();
        }
        const bool isMesh = c->shape().kind == ColliderShape::Kind::Mesh;
        if (be != nullptr && isMesh && !rb->isKinematic()) {
            Log::warning("MeshCollider on '" + c->gameObject().path() +
                         "' belongs to a moving body; it acts as static geometry instead");
        }
        // The compound may still hold the old shape: take it out before the shape is freed.
        if (be != nullptr && be->compound) {
            for (int i = be->compound->getNumChildShapes() - 1; i >= 0; --i) {
                if (be->compound->getChildShape(i) == e->shape.get())
                    be->compound->removeChildShapeByIndex(i);
            }
        }
        buildShape(*e);
        // Only solid, non-mesh colliders that are not character controllers merge into the
        // compound. Triggers must stay separate because the no-response flag belongs to a whole
        // object. Meshes stand alone even under a kinematic body and follow it through
        // syncTransforms.
        if (be != nullptr && !c->isTrigger() && !e->controller && !isMesh) {
            e->body = be;
            be->members.push_back(e.get());
            be->dirty = true;
        } else {
            placeStandalone(impl, *e);
        }
    }
    for (auto& [b, e] : impl.bodies) {
        if (e->dirty) rebuildBody(impl, *e, gravity);
    }
}
}  // namespace detail

// ---------------------------------------------------------------------------------------------
// The fixed step.
namespace {
// A component that overrides a collision callback, on the collider's object or on its body's:
// the receivers deliverCollision would reach. Counted whether enabled or not, so a listener
// switched off and on again finds its contacts going on (stay), as it would have anyway.
bool hasCollisionListener(const Collider& c) {
    const GameObject* objects[2] = {&c.gameObject(), nullptr};
    if (const Rigidbody* rb = c.attachedRigidbody(); rb != nullptr && &rb->gameObject() != objects[0])
        objects[1] = &rb->gameObject();
    for (const GameObject* o : objects) {
        if (o == nullptr) continue;
        for (const auto& comp : o->components())
            if ((detail::EngineAccess::state(*comp).hooks & kHookCollision) != 0) return true;
    }
    return false;
}
}  // namespace

void PhysicsWorld::syncTransforms() {
    // Pending structure comes first, so that the loops below see entries with their current Bullet
    // objects.
    detail::flushStructure(*impl_, gravity_);
    const float dt = impl_->lastDt;
    impl_->refreshLists();
    for (auto [c, e] : impl_->colliderList) {
        // A collider that has joined a body may still keep its old standalone object, but that is
        // out of the world, and the body's loop moves it instead.
        if (!e->object || !e->inWorld) continue;
        const Transform& t = c->transform();
        if (e->chain.unchanged(t)) continue;
        e->chain.remember(t);
        const Vector3 p = t.position();
        const Quaternion q = t.rotation();
        // The chain can differ while the world pose is the same, for example after a reparent that
        // keeps the object in place. Bullet is then left alone.
        if (samePose(p, q, e->lastPos, e->lastRot)) continue;
        e->object->setWorldTransform(colliderFrame(*c, p, q));
        e->object->setInterpolationWorldTransform(e->object->getWorldTransform());
        // Bullet was told not to refresh the boxes of inactive objects, so without this call a
        // moved static collider would still be looked for at its old place.
        impl_->dynamics.updateSingleAabb(e->object.get());
        e->lastPos = p;
        e->lastRot = q;
    }
    for (auto [b, e] : impl_->bodyList) {
        if (!e->rb || !e->inWorld) continue;
        const Transform& t = b->transform();
        if (e->chain.unchanged(t)) continue;
        e->chain.remember(t);
        const Vector3 p = t.position();
        const Quaternion q = t.rotation();
        if (samePose(p, q, e->lastPos, e->lastRot)) continue;
        const btTransform frame = bodyFrame(*b, p, q);
        // Leaving the interpolation frame behind is what gives a kinematic body its speed: 3 units
        // in a step of 0.02 s read as 150 units per second, which pushes what it touches. A move
        // of 6 exceeds the limit, so both frames are set and no speed arises. A dynamic body moved
        // by code also jumps, and is woken.
        if (b->isKinematic() && Vector3::distance(p, e->lastPos) < kTeleportDistance && dt > 0.0f) {
            // Bullet derives the kinematic velocity from the interpolation frame to this one.
            e->rb->setWorldTransform(frame);
        } else {
            e->rb->setWorldTransform(frame);
            e->rb->setInterpolationWorldTransform(frame);
            e->rb->activate(true);
        }
        impl_->dynamics.updateSingleAabb(e->rb.get());
        e->lastPos = p;
        e->lastRot = q;
    }
}

namespace {

void applyForces(BodyEntry& e, float dt, const Vector3& gravity) {
    Rigidbody& b = *e.body;
    btRigidBody& rb = *e.rb;
    auto& pending = detail::PhysicsAccess::pendingForces(b);
    // Forces queued on a kinematic body are thrown away, so they do not burst out when it later
    // becomes dynamic.
    if (b.isKinematic()) {
        pending.clear();
        return;
    }
    // Set on each step, so a change of useGravity or of the world's gravity works without a
    // rebuild.
    rb.setGravity(b.useGravity ? toBt(gravity) : btVector3(0, 0, 0));
    const float m = b.mass();
    const btVector3 com = rb.getCenterOfMassPosition();
    for (const auto& f : pending) {
        btVector3 force = toBt(f.force);
        btVector3 torque = toBt(f.torque);
        // A force away from the centre of mass also turns the body. A force of (0, 10, 0) applied
        // 2 units along X gives a torque of (0, 0, 20).
        const btVector3 rel = f.atPoint ? toBt(f.point) - com : btVector3(0, 0, 0);
        switch (f.mode) {
            case ForceMode::Force:
                rb.applyCentralForce(force * rb.getLinearFactor());
                rb.applyTorque(torque + rel.cross(force));
                break;
            case ForceMode::Acceleration:
                // Multiplying by mass makes the result independent of it: 3 units of acceleration
                // on mass 10 become a force of 30. The torque is likewise an angular acceleration
                // and is scaled by the world inertia.
                rb.applyCentralForce(force * m * rb.getLinearFactor());
                rb.applyTorque(rb.getInvInertiaTensorWorld().inverse() * torque + rel.cross(force * m));
                break;
            case ForceMode::Impulse:
                rb.applyCentralImpulse(force);
                rb.applyTorqueImpulse(torque + rel.cross(force));
                break;
            case ForceMode::VelocityChange:
                // The velocity changes at once and without regard to mass. For a push off centre,
                // the force times mass is the matching impulse, and the inverse inertia turns it
                // into spin.
                rb.setLinearVelocity(rb.getLinearVelocity() + force * rb.getLinearFactor());
                rb.setAngularVelocity(rb.getAngularVelocity() + torque * rb.getAngularFactor() +
                                      rb.getInvInertiaTensorWorld() * rel.cross(force * m) *
                                          rb.getAngularFactor());
                break;
        }
    }
    // Bullet does not move sleeping bodies, so a queued force would be lost on one that is not
    // woken.
    if (!pending.empty()) rb.activate(true);
    pending.clear();
    // Drag 0.5 over 0.02 s keeps 0.99 of the speed. Drag 60 would give -0.2 and reverse the
    // motion, so the factor stops at 0. Impulses and velocity changes applied above are already
    // damped here, while forces take effect later, in the solver.
    if (b.drag > 0.0f) rb.setLinearVelocity(rb.getLinearVelocity() * std::max(0.0f, 1.0f - b.drag * dt));
    if (b.angularDrag > 0.0f)
        rb.setAngularVelocity(rb.getAngularVelocity() * std::max(0.0f, 1.0f - b.angularDrag * dt));
}

}  // namespace

void PhysicsWorld::fixedStep(float dt) {
    Impl& impl = *impl_;
    // Stored before syncTransforms, which needs a positive step length to treat a kinematic move
    // as motion instead of a jump.
    impl.lastDt = dt;
    syncTransforms();
    detail::stepWheels(impl, *this, dt);
    impl.refreshLists();
    for (auto [b, e] : impl.bodyList) {
        if (!e->rb || !e->inWorld) continue;
        applyForces(*e, dt, gravity_);
        // Taken before the solver runs, because afterwards the impact has already been absorbed
        // and the relative velocity given to listeners would be close to zero.
        e->preVelocity = fromBt(e->rb->getLinearVelocity());
    }
    // Zero substeps makes Bullet advance by exactly dt in one go, with no leftover time and no
    // interpolated poses.
    impl.dynamics.stepSimulation(dt, 0, dt);

    // Dynamic bodies write their pose back; the Transform read back is what the next step compares.
    for (auto [b, e] : impl.bodyList) {
        // Sleeping bodies have not moved, and the Transforms of kinematic ones belong to game
        // code.
        if (!e->rb || !e->inWorld || b->isKinematic() || !e->rb->isActive()) continue;
        const btTransform& f = e->rb->getWorldTransform();
        const Quaternion q = fromBt(f.getRotation()).normalized();
        Transform& t = b->transform();
        t.setRotation(q);
        t.setPosition(fromBt(f.getOrigin()) - q * b->centerOfMass());
        // The pose is read back because a trip through parent Transforms can round it. Comparing
        // with Bullet's own value could make the next sync take that rounding for a move by game
        // code and wake the body.
        e->lastPos = t.position();
        e->lastRot = t.rotation();
        e->chain.remember(t);
    }

    // Overlaps of this step, by pair of colliders. Only pairs with someone to tell are followed:
    // a trigger, or a collision listener on either side. Bodies at rest against bodies nobody
    // listens to (a stack of crates on the ground) cost nothing here.
    const std::uint64_t step = ++impl.stepCount;
    // The answer is cached per step, so a collider with many contacts has its components scanned
    // once.
    auto heard = [step](detail::ColliderEntry& e) {
        if (e.listenerStep != step) {
            e.listenerStep = step;
            e.listener = hasCollisionListener(*e.collider);
        }
        return e.listener;
    };
    std::map<detail::PairKey, detail::PairRecord, detail::PairBySerial> now;
    const int manifolds = impl.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = impl.dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // The contact's child index picks the one collider within a compound, so a body with
            // several colliders reports a separate pair for each.
            detail::ColliderEntry* ea = detail::colliderEntryOf(m->getBody0(), pt.m_index0);
            detail::ColliderEntry* eb = detail::colliderEntryOf(m->getBody1(), pt.m_index1);
            if (ea == nullptr || eb == nullptr || ea->collider == nullptr || eb->collider == nullptr)
                continue;
            Collider* a = ea->collider;
            Collider* b = eb->collider;
            if (a == b) continue;
            const bool trigger = a->isTrigger() || b->isTrigger();
            // A trigger needs real overlap, a solid contact just closeness: at a gap of 0.005 a
            // solid pair counts and a trigger pair does not.
            if (pt.getDistance() > (trigger ? 0.0f : kSolidContactDistance)) continue;
            if (!trigger && !heard(*ea) && !heard(*eb)) continue;
            // Bullet may report the two in either order, so the lower serial goes first in the
            // key. Serials 7 and 3 are stored as 3 and 7, and the pair is recognised again on the
            // next step.
            const bool swap = b->serial() < a->serial();
            auto& rec = now[swap ? detail::PairKey{b, a} : detail::PairKey{a, b}];
            rec.trigger = trigger;
            if (!trigger) {
                Collider* first = swap ? b : a;
                ContactPoint cp;
                // Points are stored as the first collider of the key sees them: the position lies
                // on its surface and the normal points towards it. deliverCollision flips them for
                // the other side.
                cp.point = fromBt(swap ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA());
                // Bullet's normal points from body 1 towards body 0.
                cp.normal = fromBt(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
                cp.separation = pt.getDistance();
                cp.thisCollider = first;
                cp.otherCollider = swap ? a : b;
                rec.contacts.push_back(cp);
            }
        }
    }

    // Enter and stay for what overlaps now, exit for what stopped; delivered after the table is
    // swapped, so a callback that switches a collider off ends its pairs exactly once.
    struct Event {
        // Callbacks may destroy either collider while later events still wait, so these are tested
        // for null before use. The record is a copy, because the table it came from can change
        // during delivery.
        Ref<Collider> a, b;
        detail::PairKey key;
        int phase;  // 0 enter, 1 stay, 2 exit
        detail::PairRecord rec;
    };
    std::vector<Event> events;
    for (auto& [key, rec] : now) {
        // A pair already in the previous table is a stay, otherwise an enter. Exits are appended
        // afterwards, so they are delivered after the enters and stays of the same step.
        events.push_back(
            {Ref<Collider>(key.first), Ref<Collider>(key.second), key, impl.pairs.count(key) ? 1 : 0, rec});
    }
    for (auto& [key, rec] : impl.pairs) {
        if (now.count(key) == 0)
            events.push_back({Ref<Collider>(key.first), Ref<Collider>(key.second), key, 2, rec});
    }
    impl.pairs = std::move(now);
    auto velocityOf = [](Collider* c) -> Vector3 {
        Rigidbody* rb = c->attachedRigidbody();
        if (rb == nullptr || detail::PhysicsAccess::entry(*rb) == nullptr) return {};
        // A dynamic body uses its speed from before the solver. A car at 10 hitting a wall yields
        // a relative velocity of 10 for the car's listeners and -10 for the wall's.
        return rb->isKinematic() ? rb->velocity() : detail::PhysicsAccess::entry(*rb)->preVelocity;
    };
    for (Event& ev : events) {
        Collider* a = ev.a.get();
        Collider* b = ev.b.get();
        if (a == nullptr || b == nullptr) continue;
        // An exit is by nature absent from the new table, so only enter and stay are checked. If
        // endPairsOf removed the pair, it has already sent the exit, and a late enter would leave
        // the listener with one that never ends.
        if (ev.phase != 2 && impl.pairs.count(ev.key) == 0) continue;  // ended by an earlier callback
        if (ev.rec.trigger) {
            deliverTrigger(*a, *b, ev.phase);
            // The first delivery may have destroyed either collider, so both are checked again
            // before the other side is told.
            if (ev.b.get() != nullptr && ev.a.get() != nullptr) deliverTrigger(*b, *a, ev.phase);
        } else {
            const Vector3 rel = velocityOf(a) - velocityOf(b);
            deliverCollision(*a, *b, ev.rec, true, ev.phase, rel);
            if (ev.b.get() != nullptr && ev.a.get() != nullptr)
                deliverCollision(*b, *a, ev.rec, false, ev.phase, rel * -1.0f);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Callback delivery: to the collider's object and, when different, the object of its body.
namespace {

template <class Fn>
void forReceivers(Collider& self, std::uint32_t hook, Fn&& fn) {
    GameObject* objects[2] = {&self.gameObject(), nullptr};
    if (Rigidbody* rb = self.attachedRigidbody(); rb != nullptr && &rb->gameObject() != objects[0]) {
        objects[1] = &rb->gameObject();
    }
    for (GameObject* o : objects) {
        if (o == nullptr) continue;
        Ref<GameObject> keep(o);
        const auto& comps = o->components();
        // A callback may add components or destroy the object. Walking by index and rereading the
        // size copes with a growing list, and the reference ends the loop when the object is gone.
        for (size_t i = 0; i < comps.size() && keep.get() != nullptr; ++i) {
            Component& c = *comps[i];
            if (!detail::EngineAccess::receives(c, hook)) continue;
            fn(c);
        }
    }
}

void deliverTrigger(Collider& self, Collider& other, int phase) {
    Ref<Collider> keepOther(other);
    forReceivers(self, kHookTrigger, [&](Component& c) {
        // An earlier receiver in this same delivery may have destroyed the other collider, so it
        // is checked before each call.
        if (keepOther.get() == nullptr) return;
        if (phase == 0) c.onTriggerEnter(other);
        if (phase == 1) c.onTriggerStay(other);
        if (phase == 2) c.onTriggerExit(other);
    });
}

void deliverCollision(Collider& self, Collider& other, const detail::PairRecord& rec, bool first, int phase,
                      const Vector3& relVel) {
    Collision col;
    col.collider = &other;
    col.rigidbody = other.attachedRigidbody();
    // Listeners are given the body's object when there is one, so hitting a wheel deep in a
    // hierarchy reports the whole car.
    col.gameObject = col.rigidbody ? &col.rigidbody->gameObject() : &other.gameObject();
    col.transform = &col.gameObject->transform();
    col.relativeVelocity = relVel;
    if (phase != 2) {
        for (ContactPoint cp : rec.contacts) {
            // The record is written from the first collider's view. For the second, the normal is
            // reversed and the two colliders change places; point and separation are passed on as
            // stored.
            if (!first) {
                cp.normal = cp.normal * -1.0f;
                std::swap(cp.thisCollider, cp.otherCollider);
            }
            col.contacts.push_back(cp);
        }
    }
    Ref<Collider> keepOther(other);
    forReceivers(self, kHookCollision, [&](Component& c) {
        if (keepOther.get() == nullptr) return;
        if (phase == 0) c.onCollisionEnter(col);
        if (phase == 1) c.onCollisionStay(col);
        if (phase == 2) c.onCollisionExit(col);
    });
}

void endPairsOf(PhysicsWorld::Impl& impl, Collider& c) {
    // Pairs are taken out of the table before any callback runs. A callback that removes another
    // collider can then change the table without disturbing this loop, and no pair gets its exit
    // twice.
    std::vector<std::pair<Ref<Collider>, detail::PairRecord>> ended;
    for (auto it = impl.pairs.begin(); it != impl.pairs.end();) {
        if (it->first.first == &c || it->first.second == &c) {
            Collider* other = it->first.first == &c ? it->first.second : it->first.first;
            ended.emplace_back(Ref<Collider>(other), std::move(it->second));
            it = impl.pairs.erase(it);
        } else {
            ++it;
        }
    }
    Ref<Collider> self(c);
    for (auto& [otherRef, rec] : ended) {
        Collider* other = otherRef.get();
        if (other == nullptr || self.get() == nullptr) continue;
        if (rec.trigger) {
            deliverTrigger(*other, c, 2);
            if (self.get() != nullptr && otherRef.get() != nullptr) deliverTrigger(c, *other, 2);
        } else {
            // An exit carries no contacts, so the first flag has no effect here, and the relative
            // velocity is reported as zero.
            deliverCollision(*other, c, rec, false, 2, {});
            if (self.get() != nullptr && otherRef.get() != nullptr)
                deliverCollision(c, *other, rec, true, 2, {});
        }
    }
}

}  // namespace

}  // namespace engine
