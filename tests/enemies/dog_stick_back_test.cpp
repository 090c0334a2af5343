// The dog with the stick pulled back: it stands, facing where it faced.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/deer_controllers.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"

namespace {

// Each stick position gets a world of its own, so no speed or turn carries over from the case
// before. The facing is compared after every one of the 90 frames, since a jerk that swings round
// and comes back would pass a check made only at the end.
TEST(DogStick, PulledBackTheDogStopsAndKeepsItsFacing) {
    struct Case {
        const char* name;
        float vertical, horizontal;
    };
    for (const Case& c :
         {Case{"back", -1.0f, 0.0f}, Case{"back and left", -1.0f, -1.0f}, Case{"half back", -0.5f, 0.0f}}) {
        SCOPED_TRACE(c.name);
        engine::World world;
        auto& ground = world.createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>().setSize({400, 1, 400});
        auto& dogObject = world.createObject("Dog");
        // Starting at 30 degrees rather than 0 also shows up a dog that turns to line up with the
        // world's axes.
        dogObject.transform().setEulerAngles({0, 30, 0});
        auto& capsule = dogObject.addComponent<engine::CapsuleCollider>();
        // A centre at half the height puts the capsule's foot at the object's origin, level with
        // the floor's top at y = 0.
        capsule.setCenter({0, 0.5f, 0});
        capsule.setRadius(0.3f);
        capsule.setHeight(1.0f);
        auto& body = dogObject.addComponent<engine::Rigidbody>();
        body.setMass(30.0f);
        body.setConstraints(engine::kFreezeRotation);
        auto& dog = dogObject.addComponent<patrol::DeerControllers>();
        dog.moveSpeed = 10.0f;
        // With a dog camera, as shipped, the move vector follows the stick.
        dog.camHolder = &world.createObject("DogCam").addComponent<engine::Camera>();
        auto& input = world.service<engine::ScriptedInput>();
        input.setAxis("Vertical", c.vertical);
        input.setAxis("Horizontal", c.horizontal);
        float largestStep = 0.0f;
        float yaw = dogObject.transform().eulerAngles().y;
        for (int f = 0; f < 90; ++f) {
            world.runFrames(1);
            const float now = dogObject.transform().eulerAngles().y;
            float step = std::fabs(now - yaw);
            // Angles wrap at a full turn: from 359.9 to 0.1 the plain difference is 359.8, which
            // becomes the true step of 0.2.
            if (step > 180.0f) step = 360.0f - step;
            largestStep = std::max(largestStep, step);
            yaw = now;
        }
        EXPECT_LT(largestStep, 0.01f) << "the dog jerks round";
        // Catches a slow drift that the step limit lets through: 90 steps of 0.009 degrees would
        // add up to 0.81.
        EXPECT_NEAR(dogObject.transform().eulerAngles().y, 30.0f, 0.01f);
        EXPECT_LT(body.velocity().magnitude(), 0.05f);
    }
}

}  // namespace
