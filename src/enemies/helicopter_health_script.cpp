/*
 * Wears a helicopter's health down through Damage() and, once it reaches zero, runs the crash in
 * destroyHelicopter(), which schedules clear() to remove the wreck. helicopterDestroy_ is set at
 * the start of the crash and makes Damage() return early, so the crash runs once.
 */
#include "enemies/helicopter_health_script.hpp"

#include "combat/explosion_force.hpp"
#include "combat/messages.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/minimap/minimap_item.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/model_spin.hpp"
#include "platform/ui/image.hpp"

namespace patrol {

void HelicopterHealthScript::onStart() {
    startingHealth_ = helicopterHealth;
    bar_ = FloatingHealthBar::attach(gameObject(), kBarHeight, kBarScale);
}

void HelicopterHealthScript::onLateUpdate() {
    bar_.faceCamera();
}

void HelicopterHealthScript::Damage(float damage) {
    if (helicopterDestroy_ || damage <= 0.0f) return;
    helicopterHealth -= damage;
    // The fill is the share of the starting health: 50 damage from 200 gives 150 / 200 = 0.75. A
    // starting health of zero would divide by zero, hence the test.
    if (engine::Image* fill = bar_.fill.get())
        fill->setFillAmount(startingHealth_ > 0.0f ? helicopterHealth / startingHealth_ : 0.0f);
    if (helicopterHealth <= 0.0f) destroyHelicopter();
}

void HelicopterHealthScript::destroyHelicopter() {
    helicopterDestroy_ = true;
    engine::setActive(bar_.canvas, false);
    engine::setActive(flush, false);
    engine::setActive(WheelObject, false);
    // A rotor drawn as a node of the model stops turning.
    if (auto* spin = gameObject().getComponent<engine::ModelSpin>()) spin->setEnabled(false);
    if (engine::GameObject* blast = Explosion.get()) {
        // Radius and power are handed over before the object is switched on, so the blast has them
        // from the moment it becomes active.
        if (auto* force = blast->getComponent<explosionForce>()) {
            force->radius = radius;
            force->power = power;
        }
        blast->setActive(true);
    }
    if (auto* body = gameObject().getComponent<engine::Rigidbody>()) {
        // A kinematic body ignores gravity, so both settings are needed for the wreck to fall.
        body->setKinematic(false);
        body->useGravity = true;
    }
    engine::Log::info(gameObject().path() + " shot down");
    invoke(&HelicopterHealthScript::clear, kClearDelay);
}

void HelicopterHealthScript::clear() {
    if (auto* marker = gameObject().getComponent<engine::MinimapItem>()) marker->destroyItem(true);
    gameObject().setActive(false);
}

const engine::MessageTable* HelicopterHealthScript::messageTable() const {
    static const engine::MessageTable table =
        engine::MessageTable::of<HelicopterHealthScript>({{kDamage, &HelicopterHealthScript::Damage}});
    return &table;
}

}  // namespace patrol
