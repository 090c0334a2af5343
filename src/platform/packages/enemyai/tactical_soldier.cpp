/*
 * A repeating timer drives the soldier's decisions: each think refreshes sight, or listens for
 * noises when nothing is seen, then steps the state machine and may fire a shot. Turning is
 * separate and runs every frame, which in turn moves the cone that sight is tested against. Hits,
 * noises and squad sightings come in through the alert, which redirects a soldier that is not yet
 * fighting. Dead is final: thinking, turning and alerts all stop there. A claimed cover point
 * stays held until the soldier loses the fight, is switched off or dies.
 */
#include "platform/packages/enemyai/tactical_soldier.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/world.hpp"
#include "platform/math/mathf.hpp"
#include "platform/packages/damageindicator/damage_indicator.hpp"
#include "platform/packages/enemyai/cover_point.hpp"
#include "platform/packages/enemyai/noise_board.hpp"
#include "platform/packages/enemyai/soldier_health.hpp"
#include "platform/packages/enemyai/squad.hpp"
#include "platform/packages/weaponkit/detail/hit_report.hpp"
#include "platform/packages/weaponkit/weapon_messages.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"

namespace engine::enemyai {

namespace {
constexpr float kArrived = 1.5f;  // metres from a goal that count as there

// Climbs the parents from the collider, so a hit on any child of the root counts as a hit on the
// root.
bool partOf(const Collider& c, const Transform& root) {
    for (const Transform* t = &c.transform(); t != nullptr; t = t->parent()) {
        if (t == &root) return true;
    }
    return false;
}
}  // namespace

void TacticalSoldier::onStart() {
    agent_ = gameObject().getComponent<NavMeshAgent>();
    if (Squad* s = squad.get()) s->join(*this);
    // Noises made before the soldier started are not heard.
    lastHeard_ = world().clock().time;
    holdStill();
    started_ = true;
    scheduleThinking();
}

void TacticalSoldier::onEnable() {
    // Before onStart has run the agent is not looked up yet, so the first schedule is left to
    // onStart.
    if (started_ && state_ != State::Dead) scheduleThinking();
}

void TacticalSoldier::scheduleThinking() {
    // Spread over the think period so that a squad does not think all in one frame.
    cancelRepeats();
    repeat(&TacticalSoldier::Think, Random::range(0.0f, thinkPeriod), thinkPeriod);
}

void TacticalSoldier::onDisable() {
    // Frees the point for others; a soldier switched off on its way to cover finds none at its
    // next think and goes back to Engage.
    leaveCover();
}

void TacticalSoldier::leaveCover() {
    if (CoverPoint* c = cover_.get()) c->release(*this);
    cover_ = {};
}

bool TacticalSoldier::canSeeTarget() const {
    const Transform* t = target.get();
    if (t == nullptr || !t->gameObject().activeInHierarchy()) return false;
    const Vector3 eye = transform().position() + Vector3::up() * eyeHeight;
    const Vector3 aim = t->position() + Vector3::up() * targetHeight;
    const Vector3 toTarget = aim - eye;
    const float distance = toTarget.magnitude();
    // The lower bound also keeps the division by distance below from blowing up.
    if (distance > sightRange || distance < 1e-3f) return false;
    const Vector3 flat{toTarget.x, 0, toTarget.z};
    const Vector3 facing = transform().forward();
    // The cone is measured on the ground plane only. A target straight above or below has no flat
    // direction, so it skips this test.
    if (flat.sqrMagnitude() > 1e-6f) {
        const float cosine = Vector3::dot(flat.normalized(), Vector3{facing.x, 0, facing.z}.normalized());
        // A smaller cosine means a wider angle: 110 degrees gives a half angle of 55, so anything
        // under about 0.574 is outside.
        if (cosine < std::cos(fieldOfView * 0.5f * mathf::kDeg2Rad)) return false;
    }
    for (const RaycastHit& hit : world().service<PhysicsWorld>().raycastAll(
             eye, toTarget / distance, distance, kDefaultRaycastLayers, QueryTriggerInteraction::Ignore)) {
        if (hit.collider == nullptr || partOf(*hit.collider, transform())) continue;
        return partOf(*hit.collider, *t);  // the first other thing on the line is the target or a wall
    }
    // Nothing in the way counts as seen, so a target without a collider is still visible.
    return true;
}

void TacticalSoldier::alert(const Vector3& where) {
    if (state_ == State::Dead) return;
    // For a soldier already in Alert, a new alert restarts the search time and changes where it
    // walks.
    alertedAt_ = world().clock().time;
    if (state_ == State::Engage || state_ == State::Cover) return;  // already fighting
    lastKnown_ = where;
    state_ = State::Alert;
    goTo(where);
}

void TacticalSoldier::die() {
    state_ = State::Dead;
    sees_ = false;
    holdStill();
    cancelRepeats();
    leaveCover();
    if (bodyRemovalDelay >= 0.0f) world().destroy(gameObject(), bodyRemovalDelay);
}

bool TacticalSoldier::wounded() const {
    const auto* h = gameObject().getComponent<SoldierHealth>();
    // The comparison is strict: with 100 health and a share of 0.5, 50 is not wounded but 49 is.
    // Without a health component it is never wounded.
    return h != nullptr && h->health < h->maxHealth * coverHealthShare;
}

CoverPoint* TacticalSoldier::findCover() const {
    CoverPoint* best = nullptr;
    // Starting at the search radius makes it the limit: points at or beyond it never win, and null
    // comes back when none is nearer. The caller has to claim the result.
    float bestDistance = coverSearchRadius;
    for (CoverPoint* c : world().findObjectsOfType<CoverPoint>()) {
        if (!c->isFree()) continue;
        const float d = Vector3::distance(c->transform().position(), transform().position());
        if (d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

void TacticalSoldier::goTo(const Vector3& where) {
    if (NavMeshAgent* a = agent_.get()) {
        // An earlier holdStill may have stopped the agent, so it is resumed before it gets a new
        // destination.
        a->resume();
        a->setDestination(where);
    }
}

void TacticalSoldier::holdStill() {
    if (NavMeshAgent* a = agent_.get()) a->stop();
}

void TacticalSoldier::Think() {
    if (state_ == State::Dead) return;
    const double now = world().clock().time;
    sees_ = canSeeTarget();
    if (sees_) {
        // True when sight was interrupted: with a period of 0.2 s the limit is 0.3 s, so sightings
        // 0.2 s apart are one sighting and a gap of 0.4 s starts a new one. This keeps the squad
        // from being told at every think.
        const bool first = now - lastSeen_ > thinkPeriod * 1.5;
        lastSeen_ = now;
        // Sight implies a live target, which is why it is used without a null check wherever sees_
        // is true.
        lastKnown_ = target->position();
        if (state_ == State::Idle || state_ == State::Alert) {
            state_ = State::Engage;
            holdStill();
        }
        if (first) {
            if (Squad* s = squad.get()) s->share(lastKnown_, this);
        }
    } else if (const Noise* heard = NoiseBoard::of(world()).heardAt(
                   transform().position(), std::max(lastHeard_, now - NoiseBoard::kMemory))) {
        alert(heard->position);
    }
    // Moved on even while the target is in sight, so noises from that time are not answered later.
    lastHeard_ = now;

    switch (state_) {
        case State::Idle:
            keepUpWithLeader();
            break;
        case State::Dead:
            break;
        case State::Alert:
            if (now - alertedAt_ > searchFor) {
                state_ = State::Idle;
                holdStill();
            }
            break;
        case State::Engage:
            if (!sees_ && now - lastSeen_ > loseSightAfter) {
                leaveCover();
                state_ = State::Alert;
                alertedAt_ = now;
                goTo(lastKnown_);
                break;
            }
            // A soldier that already holds a point does not look for another, even after it is
            // back in Engage.
            if (wounded() && !cover_) {
                if (CoverPoint* c = findCover()) {
                    c->claim(*this);
                    cover_ = c;
                    state_ = State::Cover;
                    goTo(c->transform().position());
                    break;
                }
            }
            // Out of reach of its gun it closes in; within reach it stands and fights.
            if (sees_ && Vector3::distance(transform().position(), target->position()) > fireRange) {
                goTo(target->position());
            } else {
                holdStill();
            }
            break;
        case State::Cover: {
            const CoverPoint* c = cover_.get();
            // On arrival, or if the point is gone, it returns to Engage; on arrival the claim is
            // kept.
            if (c == nullptr ||
                Vector3::distance(c->transform().position(), transform().position()) < kArrived) {
                state_ = State::Engage;
                holdStill();
            }
            break;
        }
    }
    // This comes after the switch, so a soldier running to cover can fire too. Shots fall on
    // thinks: with a period of 1.5 s and thinks 0.2 s apart, the next comes after about 1.6 s.
    if (sees_ && now >= nextShot_ &&
        Vector3::distance(transform().position(), target->position()) <= fireRange) {
        shoot();
        nextShot_ = now + firePeriod;
    }
}

void TacticalSoldier::shoot() {
    ++shots_;
    const Vector3 eye = transform().position() + Vector3::up() * eyeHeight;
    // Reported before the roll, so a miss is heard as well.
    NoiseBoard::report(world(), eye, shotNoiseReach);
    // With a chance of 0.35, a roll of 0.2 hits and 0.6 misses.
    if (Random::range(0.0f, 1.0f) >= hitChance) return;  // a miss
    const Transform* t = target.get();
    if (t == nullptr) return;
    const Vector3 toTarget = t->position() + Vector3::up() * targetHeight - eye;
    const float distance = toTarget.magnitude();
    if (distance < 1e-3f) return;
    for (const RaycastHit& hit :
         world().service<PhysicsWorld>().raycastAll(eye, toTarget / distance, distance + 1.0f,
                                                    kDefaultRaycastLayers, QueryTriggerInteraction::Ignore)) {
        if (hit.collider == nullptr || partOf(*hit.collider, transform())) continue;
        // Has to stay alive while the message is sent: the health that receives it reads the hit
        // report to learn who fired.
        weaponkit::ScopedHit report(world(), hit.point, &gameObject());
        hit.collider->sendMessageUpwards(weaponkit::kDamage, damage);
        // Whatever is struck first takes the damage, but only the target counts as a hit and shows
        // on the indicator.
        if (partOf(*hit.collider, *t)) {
            ++hits_;
            if (auto* indicator = damageindicator::DamageIndicator::of(world())) indicator->hit(eye);
        }
        break;
    }
}

void TacticalSoldier::keepUpWithLeader() {
    const Squad* s = squad.get();
    const TacticalSoldier* lead = s != nullptr ? s->leader() : nullptr;
    if (lead == nullptr || lead == this) return;
    const Vector3 at = lead->transform().position();
    if (Vector3::distance(at, transform().position()) > followDistance) {
        goTo(at);
    } else {
        holdStill();
    }
}

void TacticalSoldier::onUpdate() {
    if (state_ == State::Dead) return;
    Vector3 look;
    if ((state_ == State::Engage || (state_ == State::Cover && sees_)) && target) {
        look = target->position() - transform().position();
    } else if (const NavMeshAgent* a = agent_.get(); a != nullptr && a->velocity().sqrMagnitude() > 0.01f) {
        look = a->velocity();
    } else {
        return;
    }
    // Flattened so that the body turns about the vertical only and does not tilt towards a higher
    // or lower target.
    look.y = 0.0f;
    if (look.sqrMagnitude() < 1e-6f) return;
    // At 240 degrees a second, a frame of 0.02 s turns it by at most 4.8 degrees.
    transform().setRotation(Quaternion::rotateTowards(transform().rotation(), Quaternion::lookRotation(look),
                                                      turnRate * world().clock().deltaTime));
}

}  // namespace engine::enemyai
