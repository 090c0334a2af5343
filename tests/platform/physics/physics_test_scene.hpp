/*
 * Builds named boxes, balls and a floor in a test's World and returns references to them, so that
 * the test can change them further.
 */
#pragma once
// Small scene builders shared by the physics tests.
#include <string>

#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace physics_test {

inline engine::GameObject& box(engine::World& w, const std::string& name, engine::Vector3 pos,
                               engine::Vector3 size, int layer = 0, bool trigger = false) {
    auto& o = w.createObject(name);
    o.setLayer(layer);
    o.transform().setPosition(pos);
    auto& c = o.addComponent<engine::BoxCollider>();
    c.setSize(size);
    c.setTrigger(trigger);
    return o;
}

// Gravity stays as the Rigidbody has it, so a caller that wants the ball to float must clear
// useGravity.
inline engine::Rigidbody& ball(engine::World& w, const std::string& name, engine::Vector3 pos,
                               float radius = 0.5f, float mass = 1.0f) {
    auto& o = w.createObject(name);
    o.transform().setPosition(pos);
    o.addComponent<engine::SphereCollider>().setRadius(radius);
    auto& rb = o.addComponent<engine::Rigidbody>();
    rb.setMass(mass);
    return rb;
}

inline engine::GameObject& ground(engine::World& w, float size = 200.0f) {
    // The centre lies half the thickness down, which puts the top face at y = 0; a ball of radius
    // 0.5 rests at y = 0.5.
    return box(w, "Ground", {0.0f, -0.5f, 0.0f}, {size, 1.0f, size});
}

}  // namespace physics_test
