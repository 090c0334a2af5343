/*
 * Reacts to AI-driven cars in two ways: a solid contact pushes the pedestrian's body, while a
 * trigger entry throws it and turns its collider solid after a delay. Both ways filter the other
 * object through isAiCar first and share hit for the animation and the sound. A pedestrian without
 * a rigidbody still gets those two, but no force.
 */
#include "presentation/cutsene_civilian_script.hpp"

#include "platform/animation/animator.hpp"
#include "platform/core/game_object.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/rigidbody.hpp"

namespace patrol {

namespace {
bool isAiCar(const engine::GameObject* o) {
    // The search goes up through the parents, so a collider on a child part of the car counts as
    // the car.
    return o != nullptr && o->getComponentInParent<engine::carphysics::CarAIController>() != nullptr;
}
}  // namespace

void CutseneCivilianScript::hit() {
    if (auto* animator = gameObject().getComponent<engine::Animator>()) animator->setTrigger("dead");
    if (engine::AudioSource* sound = hitSound.get()) sound->play();
}

void CutseneCivilianScript::onCollisionEnter(const engine::Collision& collision) {
    if (!isAiCar(collision.gameObject) || collision.contacts.empty()) return;
    hit();
    auto* body = gameObject().getComponent<engine::Rigidbody>();
    if (body == nullptr) return;
    const engine::Vector3 d = (collision.contacts.front().point - transform().position()).normalized();
    // The lift is added to a unit vector, so it outweighs the rest: the upward force lies between
    // 800 and 1200, the sideways force is at most 200.
    body->addForce(engine::Vector3{d.x, d.y + kHitLift, d.z} * kHitForce);
}

void CutseneCivilianScript::onTriggerEnter(engine::Collider& other) {
    if (!isAiCar(&other.gameObject())) return;
    hit();
    auto* body = gameObject().getComponent<engine::Rigidbody>();
    if (body != nullptr) {
        engine::Vector3 v;
        if (const engine::Rigidbody* car = other.attachedRigidbody()) v = car->velocity();
        // The throw grows with the car's speed: a velocity of (10, 0, 0) gives a force of (8000,
        // 1600, 0).
        body->addForce(engine::Vector3{v.x, v.y + kRunOverLift, v.z} * kRunOverForce);
        body->useGravity = true;
    }
    // Delayed so that the body can leave the car while its collider is still a trigger.
    invoke(&CutseneCivilianScript::becomeSolid, kSolidAfter);
}

void CutseneCivilianScript::becomeSolid() {
    if (auto* collider = gameObject().getComponent<engine::Collider>()) collider->setTrigger(false);
}

}  // namespace patrol
