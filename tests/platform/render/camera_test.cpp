/*
 * Checks how a camera is chosen as the main one and how it converts between world, viewport and
 * screen points. The fixture gives most tests a tagged camera that is moved off the origin and
 * turned, so a conversion that ignores position or rotation cannot pass by luck. Expected points
 * are built from the camera's own axes or by converting there and back. The picture size comes
 * from the screen service or from a target texture, and the screen's own defaults and limits are
 * tested at the end.
 */
#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"

namespace {

using engine::Camera;
using engine::Quaternion;
using engine::Vector3;

void expectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// world must be declared before camera: members are initialised in that order, and makeCamera()
// already creates an object in the world. The world owns the camera, so the reference is good only
// until a test destroys the object.
struct CameraFixture : ::testing::Test {
    engine::World world;
    Camera& camera = makeCamera();

    Camera& makeCamera() {
        auto& o = world.createObject("Main Camera");
        o.setTag("MainCamera");
        o.transform().setPosition({1.0f, 2.0f, 3.0f});
        o.transform().setRotation(Quaternion::euler(10.0f, 35.0f, 0.0f));
        return o.addComponent<Camera>();
    }
};

// Takes away one condition at a time (enabled, active, tagged) and restores it before the next.
// The untagged weapon camera stays enabled throughout and must not step in.
TEST_F(CameraFixture, MainFindsTheEnabledCameraTaggedMainCamera) {
    auto& other = world.createObject("Weapon Camera");
    other.addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &camera);
    camera.setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    camera.setEnabled(true);
    camera.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    camera.gameObject().setActive(true);
    camera.gameObject().setTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraFixture, MainIsTheDeepestOfTheTaggedCamerasAndTheFirstOfEquals) {
    auto& shot = world.createObject("Shot");
    shot.setTag("MainCamera");
    auto& over = shot.addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &camera) << "equal depths: the first enabled";
    // The greater depth wins, even though the other camera was enabled first.
    over.depth = 4.0f;
    EXPECT_EQ(Camera::main(), &over);
    // Enabled again later, the shallower camera still stays under the deeper one.
    camera.setEnabled(false);
    camera.setEnabled(true);
    EXPECT_EQ(Camera::main(), &over);
    // With the deeper camera inactive the choice falls back to the remaining tagged one.
    shot.setActive(false);
    EXPECT_EQ(Camera::main(), &camera);
}

TEST_F(CameraFixture, ADestroyedMainCameraIsNoLongerFound) {
    world.destroy(camera.gameObject());
    // The check comes one frame after destroy(), so it says nothing about the time in between.
    world.runFrames(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraFixture, AspectFollowsTheScreenUnlessSet) {
    EXPECT_FLOAT_EQ(camera.aspect(), 1920.0f / 1080.0f);
    world.service<engine::Screen>().setResolution(1000, 500);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    camera.setAspect(1.5f);
    EXPECT_FLOAT_EQ(camera.aspect(), 1.5f);
    // Goes back to following the screen as it is now, 1000 / 500 = 2, and not to the 16:9 it
    // started with.
    camera.resetAspect();
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
}

// The way back works because z carries the distance along the view axis; x and y alone would fix a
// line, not a point. The samples lie on different sides of the axis and at different depths, the
// last only about 1.07 from the camera.
TEST_F(CameraFixture, WorldAndViewportPointsRoundTrip) {
    const Vector3 points[] = {
        {1.0f, 2.0f, 13.0f}, {-4.0f, 0.0f, 20.0f}, {8.0f, 5.0f, 6.0f}, {0.5f, 2.5f, 3.8f}};
    for (const Vector3& p : points) {
        expectNear(camera.viewportToWorldPoint(camera.worldToViewportPoint(p)), p);
        expectNear(camera.screenToWorldPoint(camera.worldToScreenPoint(p)), p);
    }
}

TEST_F(CameraFixture, ViewportCoordinatesFollowTheCameraAxes) {
    const engine::Transform& t = camera.transform();
    const Vector3 ahead = t.position() + t.forward() * 10.0f;
    expectNear(camera.worldToViewportPoint(ahead), {0.5f, 0.5f, 10.0f});
    // Right and up of the camera land right of and above the centre; behind has negative depth.
    EXPECT_GT(camera.worldToViewportPoint(ahead + t.right()).x, 0.5f);
    EXPECT_GT(camera.worldToViewportPoint(ahead + t.up()).y, 0.5f);
    EXPECT_LT(camera.worldToViewportPoint(t.position() - t.forward() * 5.0f).z, 0.0f);
    // The top edge of the picture is half the vertical field of view above the axis.
    const float halfFov = camera.fieldOfView() * 0.5f * 3.14159265f / 180.0f;
    // The field of view is vertical and in degrees. At distance 10 half the picture is 10 *
    // tan(halfFov) high, so a point raised by that much lands exactly on y = 1.
    expectNear(camera.worldToViewportPoint(ahead + t.up() * (10.0f * std::tan(halfFov))),
               {0.5f, 1.0f, 10.0f});
}

TEST_F(CameraFixture, ScreenPointsArePixelsFromTheBottomLeft) {
    const engine::Transform& t = camera.transform();
    const Vector3 s = camera.worldToScreenPoint(t.position() + t.forward() * 4.0f);
    // The centre of a 1920 by 1080 screen. The third value stays the distance in world units and
    // is not scaled to pixels.
    expectNear(s, {960.0f, 540.0f, 4.0f});
    expectNear(camera.viewportToScreenPoint({1.0f, 1.0f, 2.0f}), {1920.0f, 1080.0f, 2.0f});
}

TEST_F(CameraFixture, TheRayThroughTheCentreIsTheForwardRayFromTheNearPlane) {
    const engine::Ray ray = camera.screenPointToRay({960.0f, 540.0f, 0.0f});
    const engine::Transform& t = camera.transform();
    expectNear(ray.direction, t.forward(), 1e-4f);
    // The ray starts on the near plane and not at the camera's position, although the screen point
    // passed in has z = 0.
    expectNear(ray.origin, t.position() + t.forward() * camera.nearClipPlane, 1e-4f);
}

TEST_F(CameraFixture, ARayThroughAScreenPointPassesThroughTheWorldPointShownThere) {
    const Vector3 target{6.0f, -1.0f, 14.0f};
    const Vector3 screen = camera.worldToScreenPoint(target);
    const engine::Ray ray = camera.screenPointToRay(screen);
    // Measured from the ray's own origin. That point lies on the line from the camera to the
    // target, so the direction must match once normalised.
    const Vector3 toTarget = target - ray.origin;
    expectNear(ray.direction, toTarget.normalized(), 1e-4f);
}

// With a 90 degree yaw a point on the +x axis appears in the centre, 5 ahead. A rotation of the
// opposite sign would put it behind the camera.
TEST_F(CameraFixture, APositiveYawTurnsTheViewTowardsPlusX) {
    camera.transform().setPosition({0, 0, 0});
    camera.transform().setRotation(Quaternion::euler(0.0f, 90.0f, 0.0f));
    expectNear(camera.worldToViewportPoint({5.0f, 0.0f, 0.0f}), {0.5f, 0.5f, 5.0f});
}

TEST_F(CameraFixture, ATargetTextureSetsThePictureSize) {
    // From here on the texture replaces the screen as the picture: the aspect is 256 / 128 = 2,
    // and the centre in pixels is 128, 64.
    camera.targetTexture = std::make_shared<engine::RenderTexture>("Minimap", 256, 128);
    EXPECT_EQ(camera.pixelWidth(), 256);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    const engine::Transform& t = camera.transform();
    expectNear(camera.worldToScreenPoint(t.position() + t.forward()), {128.0f, 64.0f, 1.0f});
}

TEST(Screen, DefaultsToALandscapePhoneAndRefusesABadDensity) {
    engine::World world;
    auto& screen = world.service<engine::Screen>();
    EXPECT_EQ(screen.width(), 1920);
    EXPECT_EQ(screen.height(), 1080);
    EXPECT_FLOAT_EQ(screen.dpi(), 480.0f);
    // Width in units of 1/160 inch: 480 / 160 = 3 pixels to a unit, so 1920 / 3 = 640.
    EXPECT_EQ(static_cast<int>(screen.width() / (screen.dpi() / 160.0f)), 640);
    // A density of zero is ignored and the old value stays, whereas a size below one pixel is
    // raised to 1.
    screen.setDpi(0.0f);
    EXPECT_FLOAT_EQ(screen.dpi(), 480.0f);
    screen.setResolution(0, -5);
    EXPECT_EQ(screen.width(), 1);
    EXPECT_EQ(screen.height(), 1);
}

}  // namespace
