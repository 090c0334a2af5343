/*
 * Feeds scripted mouse input and recoil messages to a CameraRotation and checks the view's pitch.
 * Look input gathers in lookY within its limits, while recoil is a separate amount that fades by
 * itself. Both end up in the camera's local rotation, which pitchUp reads back.
 */
#include "platform/packages/weaponkit/camera_rotation.hpp"

#include <gtest/gtest.h>

#include "kit_scene.hpp"
#include "platform/math/mathf.hpp"

using namespace engine;
using namespace engine::weaponkit;

namespace {
// Turning up lowers the x angle, hence the minus sign. An x of 345 is a delta of -15, which gives
// 15 up.
float pitchUp(const Transform& t) {
    return -mathf::deltaAngle(0.0f, t.localEulerAngles().x);
}
}  // namespace

TEST(CameraRotation, LooksUpAndDownWithTheLookAxisWithinItsLimits) {
    World w;
    auto& input = w.service<ScriptedInput>();
    auto& cam = w.createObject("Camera");
    auto& look = cam.addComponent<CameraRotation>();
    look.sensitivityY = 3.0f;
    input.setAxis("Mouse Y", 1.0f);
    // Each frame adds axis times sensitivity, 1 * 3 degrees, so five frames give 15.
    w.runFrames(5);
    EXPECT_NEAR(look.lookY(), 15.0f, 1e-3f);
    EXPECT_NEAR(pitchUp(cam.transform()), 15.0f, 1e-2f);
    w.runFrames(100);
    EXPECT_FLOAT_EQ(look.lookY(), 60.0f);
    input.setAxis("Mouse Y", -1.0f);
    w.runFrames(100);
    EXPECT_FLOAT_EQ(look.lookY(), -60.0f);
    EXPECT_NEAR(pitchUp(cam.transform()), -60.0f, 1e-2f);
}

TEST(CameraRotation, ARecoilKicksTheViewUpAndRecoversByItself) {
    World w;
    auto& cam = w.createObject("Camera");
    auto& look = cam.addComponent<CameraRotation>();
    w.runFrames(1);
    cam.transform().root().sendMessage(kDoRecoil, 10.0f);
    EXPECT_FLOAT_EQ(look.recoil(), 10.0f);
    EXPECT_NEAR(pitchUp(cam.transform()), 10.0f, 1e-2f);
    w.runFrames(6);
    const float partly = look.recoil();
    EXPECT_GT(partly, 0.0f);
    EXPECT_LT(partly, 10.0f);
    w.runFor(2.0f);
    EXPECT_FLOAT_EQ(look.recoil(), 0.0f);
    EXPECT_NEAR(pitchUp(cam.transform()), 0.0f, 1e-2f);
    // A hail of hits never kicks past the largest recoil.
    for (int i = 0; i < 20; ++i) look.dorecoil(300.0f);
    EXPECT_FLOAT_EQ(look.recoil(), look.maximumRecoil);
}
