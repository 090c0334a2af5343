/*
 * Fires a gun's rays and shows their results. Each frame prepares the direction of the next first
 * ray, hides an expired tracer and eases the crosshair back; fire() then casts the rays, applies
 * push, effect and damage to what they hit, and records them for lastShot(). The gun writes the
 * public settings before it calls fire().
 */
#include "platform/packages/weaponkit/ray_firer.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/enemyai/noise_board.hpp"
#include "platform/packages/weaponkit/detail/hit_report.hpp"
#include "platform/packages/weaponkit/weapon_messages.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/line_renderer.hpp"

namespace engine::weaponkit {

Vector3 RayFirer::spreadDirection() const {
    const Transform& t = transform();
    // The sign is dropped so the random range keeps its bounds in order. The two offsets are
    // independent: 0.02 bends a ray by up to about 1.1 degrees along either axis.
    const float a = inaccuracy < 0.0f ? -inaccuracy : inaccuracy;
    return (t.forward() + t.up() * Random::range(-a, a) + t.right() * Random::range(-a, a)).normalized();
}

void RayFirer::onStart() {
    prepared_ = spreadDirection();
}

void RayFirer::onUpdate() {
    prepared_ = spreadDirection();
    // The tracer runs on real time, so it also disappears while the game is slowed or paused.
    if (LineRenderer* line = tracer_.get();
        line != nullptr && line->gameObject().activeSelf() && Time::realtimeSinceStartup() >= tracerUntil_) {
        line->gameObject().setActive(false);
    }
    if (GameObject* aim = crosshair.get(); aim != nullptr && crosshairRestKnown_) {
        Transform& t = aim->transform();
        t.setLocalScale(Vector3::moveTowards(t.localScale(), crosshairRest_,
                                             crosshairRecovery * Time::unscaledDeltaTime()));
    }
}

int RayFirer::fire() {
    if (Time::timeScale() < 0.1f) return 0;
    ++shots_;
    enemyai::NoiseBoard::report(world(), transform().position(), enemyai::NoiseBoard::kGunshotReach);
    lastShot_.clear();
    auto& physics = world().service<PhysicsWorld>();
    const Vector3 origin = transform().position();
    const GameObject* muzzle = currentmuzzle.get();
    // Rays start at the firer, so hits match where it looks; the muzzle only sets where the tracer
    // begins.
    const Vector3 from = muzzle != nullptr ? muzzle->transform().position() : origin;
    int hits = 0;
    const int rays = projectilecount < 1 ? 1 : projectilecount;
    for (int i = 0; i < rays; ++i) {
        // The first ray takes the direction that preparedDirection() already showed, the others
        // draw their own spread.
        ShotRay ray{origin, i == 0 ? prepared_ : spreadDirection(), false, {}, {}};
        RaycastHit hit;
        if (physics.raycast(origin, ray.direction, &hit, range, mask, QueryTriggerInteraction::Ignore)) {
            ++hits;
            ray.hit = true;
            ray.point = hit.point;
            GameObject& struck = hit.collider->gameObject();
            ray.hitObject = &struck;
            if (hit.rigidbody != nullptr && !hit.rigidbody->isKinematic()) {
                hit.rigidbody->addForceAtPosition(ray.direction * force, hit.point);
            }
            const ObjectFactory* effect = defaultImpact ? &defaultImpact : nullptr;
            // The loop does not stop at a match, so the last entry with the struck object's tag
            // wins over earlier ones and the default.
            for (const ImpactEffect& e : impactEffects) {
                if (e.make && struck.compareTag(e.tag)) effect = &e.make;
            }
            if (effect != nullptr) {
                (*effect)(world(), hit.point + hit.normal * 0.01f, Quaternion::lookRotation(hit.normal));
            }
            {
                // Damage comes after the push and the effect because a receiver may destroy the
                // struck object. The inner block ends the report as soon as the message is
                // delivered.
                const ScopedHit report(world(), hit.point, &gameObject());
                hit.collider->sendMessageUpwards(kDamage, damage);
            }
            showTracer(from, hit.point);
        } else {
            showTracer(from, origin + ray.direction * range);
        }
        lastShot_.push_back(std::move(ray));
    }
    if (GameObject* aim = crosshair.get()) {
        Transform& t = aim->transform();
        // The rest size is taken before the first kick and later kicks start from it, so two quick
        // shots give 1.5 times the size, not 2.25.
        if (!crosshairRestKnown_) {
            crosshairRest_ = t.localScale();
            crosshairRestKnown_ = true;
        }
        t.setLocalScale(crosshairRest_ * crosshairKick);
    }
    return hits;
}

void RayFirer::showTracer(const Vector3& from, const Vector3& to) {
    LineRenderer* line = tracer_.get();
    // One line is made on first use and shared, so the rays of a shot overwrite each other and the
    // last one stays visible.
    if (line == nullptr) {
        GameObject& o = world().createObject("Tracer", &gameObject());
        line = &o.addComponent<LineRenderer>();
        line->startWidth = 0.02f;
        line->endWidth = 0.01f;
        line->startColor = {1.0f, 0.9f, 0.5f, 0.9f};
        line->endColor = {1.0f, 0.9f, 0.5f, 0.2f};
        tracer_ = line;
    }
    line->setPositions({from, to});
    line->gameObject().setActive(true);
    tracerUntil_ = Time::realtimeSinceStartup() + tracerSeconds;
}

}  // namespace engine::weaponkit
