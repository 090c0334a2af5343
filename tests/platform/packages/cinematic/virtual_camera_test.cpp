/*
 * Checks how virtual cameras steer the one real camera of a world. Tests make virtual cameras,
 * step the world, and read the outcome from the main camera's transform or lens, because that is
 * where the live camera's values end up. A change takes effect when frames run, so stepping comes
 * between setting something and checking it.
 */
#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/packages/cinematic/virtual_camera.hpp"
#include "platform/render/camera.hpp"

namespace {

using engine::Vector3;
using engine::VirtualCamera;

// The world is declared first because main and boat are initialised from it, in declaration order.
struct VcamFixture : ::testing::Test {
    engine::World world;
    engine::Camera& main = makeMain();
    engine::GameObject& boat = world.createObject("Boat2");

    engine::Camera& makeMain() {
        auto& o = world.createObject("Main Camera");
        o.setTag("MainCamera");
        return o.addComponent<engine::Camera>();
    }
    VirtualCamera& makeVcam(const char* name, int priority) {
        auto& v = world.createObject(name).addComponent<VirtualCamera>();
        v.priority = priority;
        return v;
    }
    // The angle between the camera's forward and the direction to `target`.
    float aimError(const engine::Transform& cam, const Vector3& target) {
        return Vector3::angle(cam.forward(), target - cam.position());
    }
};

TEST_F(VcamFixture, TheLiveCameraPlacesTheMainCameraBehindTheTargetLookingAtIt) {
    boat.transform().setPosition({10.0f, 0.0f, 5.0f});
    boat.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    auto& vcam = makeVcam("BoatCam", 10);
    // Turned by the yaw of 90, the offset (0, 3, -8) becomes (-8, 3, 0), which from the boat at
    // (10, 0, 5) gives (2, 3, 5).
    vcam.followOffset = {0.0f, 3.0f, -8.0f};
    vcam.followAndLookAt(boat.transform());
    world.runFrames(1);
    // The boat faces +X, so "behind" is -X.
    const Vector3 p = main.transform().position();
    EXPECT_NEAR(p.x, 2.0f, 1e-3f);
    EXPECT_NEAR(p.y, 3.0f, 1e-3f);
    EXPECT_NEAR(p.z, 5.0f, 1e-3f);
    EXPECT_LT(aimError(main.transform(), boat.transform().position()), 0.1f);
}

TEST_F(VcamFixture, ANewTargetIsReachedOverTheDampingTime) {
    auto& vcam = makeVcam("BoatCam", 10);
    vcam.binding = engine::FollowBinding::WorldSpace;
    vcam.followOffset = {0.0f, 2.0f, -6.0f};
    vcam.positionDamping = 0.5f;
    vcam.followAndLookAt(boat.transform());
    world.runFrames(1);
    EXPECT_NEAR(main.transform().position().z, -6.0f, 1e-3f) << "the first update jumps into place";

    auto& next = world.createObject("Boat3");
    next.transform().setPosition({20.0f, 0.0f, 0.0f});
    // The old target stays at the origin, so the camera's x runs from 0 to 20 and shows how far it
    // has got.
    vcam.followAndLookAt(next.transform());
    world.runFor(0.1f);
    const float partWay = main.transform().position().x;
    EXPECT_GT(partWay, 1.0f);
    EXPECT_LT(partWay, 19.0f) << "it moves, it does not cut";
    world.runFor(0.5f);
    // At 0.6 s, just over the damping of 0.5, at most 0.25 of the 20 may remain, so the damping
    // time covers nearly the whole way.
    EXPECT_NEAR(main.transform().position().x, 20.0f, 0.25f);
    EXPECT_LT(aimError(main.transform(), next.transform().position()), 1.0f);
}

TEST_F(VcamFixture, TheHighestPriorityEnabledCameraIsLive) {
    auto& low = makeVcam("Low", 5);
    auto& high = makeVcam("High", 20);
    // With no target the main camera takes the virtual camera's own position, so its x tells which
    // one is live.
    low.transform().setPosition({1.0f, 0.0f, 0.0f});
    high.transform().setPosition({2.0f, 0.0f, 0.0f});
    world.runFrames(1);
    EXPECT_TRUE(high.isLive());
    EXPECT_FLOAT_EQ(main.transform().position().x, 2.0f);

    high.setEnabled(false);
    world.runFrames(1);
    EXPECT_TRUE(low.isLive());
    EXPECT_FLOAT_EQ(main.transform().position().x, 1.0f);

    auto& equal = makeVcam("Equal", 5);
    equal.transform().setPosition({3.0f, 0.0f, 0.0f});
    world.runFrames(1);
    EXPECT_TRUE(equal.isLive()) << "among equals the last enabled wins";
}

TEST_F(VcamFixture, ADestroyedTargetLeavesTheCameraWhereItWas) {
    auto& vcam = makeVcam("BoatCam", 10);
    vcam.followAndLookAt(boat.transform());
    world.runFrames(1);
    const Vector3 before = main.transform().position();
    // The fixture's boat reference must not be used past this point.
    world.destroy(boat);
    world.runFrames(3);
    EXPECT_EQ(main.transform().position(), before);
}

TEST_F(VcamFixture, TheLensIsGivenToTheMainCameraOnlyWhenSet) {
    main.setFieldOfView(65.0f);
    auto& vcam = makeVcam("Cam", 10);
    // The virtual camera has no field of view set yet, so the main camera keeps its own 65.
    world.runFrames(1);
    EXPECT_FLOAT_EQ(main.fieldOfView(), 65.0f);
    vcam.fieldOfView = 40.0f;
    world.runFrames(1);
    EXPECT_FLOAT_EQ(main.fieldOfView(), 40.0f);
}

}  // namespace
