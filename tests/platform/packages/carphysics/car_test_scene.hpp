/*
 * Two helpers fill a world with a flat slab and a drivable car, and run no frames themselves. The
 * returned controller belongs to an object in that world, so the reference is good only while the
 * world lives.
 */
#pragma once
// A plain four-wheeled car on a large flat ground, for the car-physics tests.
#include <string>

#include "platform/core/world.hpp"
#include "platform/packages/carphysics/car_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/wheel_collider.hpp"

namespace car_test {

inline void flatGround(engine::World& w) {
    auto& g = w.createObject("Ground");
    // The slab is 1 thick and centred at -0.5, so its top lies at y = 0.
    g.transform().setPosition({0, -0.5f, 0});
    g.addComponent<engine::BoxCollider>().setSize({2000, 1, 2000});
}

inline engine::carphysics::CarController& car(engine::World& w, const std::string& name, engine::Vector3 pos,
                                              float yaw = 0.0f) {
    auto& o = w.createObject(name);
    o.transform().setPosition(pos);
    o.transform().setRotation(engine::Quaternion::euler(0, yaw, 0));
    auto& body = o.addComponent<engine::BoxCollider>();
    body.setSize({1.8f, 0.8f, 4.2f});
    body.setCenter({0, 0.6f, 0});
    auto& rb = o.addComponent<engine::Rigidbody>();
    rb.setMass(1200.0f);
    // The box spans 0.2 to 1.0 in height, so the mass sits level with its underside and the car is
    // hard to tip.
    rb.setCenterOfMass({0, 0.2f, 0});
    for (const engine::Vector3 p :
         {engine::Vector3{-0.8f, 0.45f, 1.4f}, engine::Vector3{0.8f, 0.45f, 1.4f},
          engine::Vector3{-0.8f, 0.45f, -1.4f}, engine::Vector3{0.8f, 0.45f, -1.4f}}) {
        auto& wheel = w.createObject(name + "Wheel", &o);
        wheel.transform().setLocalPosition(p);
        wheel.addComponent<engine::WheelCollider>();
    }
    // Added last, when the body and the four wheel children already exist.
    return o.addComponent<engine::carphysics::CarController>();
}

}  // namespace car_test
