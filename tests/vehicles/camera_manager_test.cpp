/*
 * Runs a camera rig in a small simulated world and checks which state it takes, how it follows,
 * tilts and turns, and how walls shorten its distance. The camera manager tests build a CameraRig,
 * run frames so that the manager takes its starting state, then change the state or the scripted
 * mouse axes and run more frames before reading the result. Eased values get seconds to settle,
 * while clamped or immediate ones are read after a few frames. The orbiting CameraMovement is
 * tested in a bare world without the rig.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "support/log_capture.hpp"
#include "vehicles/camera_manager.hpp"
#include "vehicles/camera_movement.hpp"

using engine::Vector3;
using patrol::CameraManager;
using patrol::CameraState;

namespace {

// A rig as the scene builds it: yaw root, tilting pivot, camera holder 4 behind, main camera;
// a target to follow; walls on layer 0 and a player-like capsule stand-in on layer 8.
struct CameraRig {
    // Declared before the world, so it is built first and destroyed last and covers the world's
    // whole life.
    testing_support::LogCapture log;
    engine::World world;
    engine::ScriptedInput* input = nullptr;
    CameraManager* cm = nullptr;
    engine::GameObject* target = nullptr;
    engine::GameObject* holder = nullptr;
    engine::Camera* camera = nullptr;

    // The target, wall layers and states are assigned between beginBatch and endBatch, so the
    // manager has them all when the batch closes and the first frame runs.
    explicit CameraRig(std::vector<CameraState> states = {}, bool normal = false) {
        input = &world.service<engine::ScriptedInput>();
        world.beginBatch();
        target = &world.createObject("Target");
        auto& root = world.createObject("CameraRig");
        auto& pivot = world.createObject("Pivot", &root);
        holder = &world.createObject("Holder", &pivot);
        holder->transform().setLocalPosition({0, 0, -4});
        auto& cam = world.createObject("MainCamera", holder);
        cam.setTag("MainCamera");
        camera = &cam.addComponent<engine::Camera>();
        cm = &root.addComponent<CameraManager>();
        cm->target = &target->transform();
        // Despite its name, this mask lists the layers that do pull the camera in: a wall on layer
        // 0 counts, one on layer 8 does not.
        cm->ignoreLayers = engine::layerBit(0);
        cm->states = std::move(states);
        cm->addDefualtAsNormal = normal;
        world.endBatch();
    }

    // The position is the box's centre: depth 1 at z -3.5 puts the near face at -3.
    engine::GameObject& wall(Vector3 at, Vector3 size, int layer = 0) {
        auto& o = world.createObject("Wall");
        o.setLayer(layer);
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>().setSize(size);
        return o;
    }
    // Negative is behind the pivot, so a larger value means a camera pulled further in.
    float holderZ() const { return holder->transform().localPosition().z; }
};

// The tilt range of 10 to 40 matters to smooth follow, which is expected to rest the pivot at the
// lower end, 10.
CameraState state(const std::string& id, float z, float fov = 60.0f, Vector3 pivot = {}) {
    CameraState s;
    s.id = id;
    s.cameraZ = z;
    s.cameraFov = fov;
    s.pivotPosition = pivot;
    s.minAngle = 10.0f;
    s.maxAngle = 40.0f;
    return s;
}

// The wall distance is divided by 1.5 to place the camera, so this allows about 0.05 of error in
// the ray's own hit distance.
constexpr float kRayTolerance = 0.035f;

/// A level state (no tilt) at the default distance.
CameraState flat() {
    CameraState s = state("Flat", -4.0f);
    s.minAngle = 0.0f;
    s.maxAngle = 0.0f;
    return s;
}

}  // namespace

// Truck is picked by its id and not as a fallback; the default state stays readable beside it. The
// holder starts at -4 and needs the three seconds to ease out to -6.
TEST(CameraManager, StartsInTheTruckStateWhenListedAndInSmoothFollow) {
    CameraRig r({state("Truck", -6.0f), state("Close", -2.0f)});
    r.world.runFrames(1);
    EXPECT_EQ(r.cm->activeStateID, "Truck");
    EXPECT_TRUE(r.cm->isSmoothFollow);
    EXPECT_FALSE(r.cm->isController);
    EXPECT_EQ(r.cm->defaultState().id, "defualt");
    EXPECT_FLOAT_EQ(r.cm->defaultState().cameraZ, -4.0f);
    EXPECT_FLOAT_EQ(r.cm->defaultState().cameraFov, 60.0f);
    EXPECT_EQ(CameraManager::singelton().get(), r.cm);
    r.world.runFor(3.0f);
    EXPECT_NEAR(r.holderZ(), -6.0f, 0.01f);
}

// With addDefualtAsNormal set, the empty list gains one entry, "Normal", yet the default remains
// active until a change by id asks for the copy.
TEST(CameraManager, WithoutATruckStateTheDefaultStaysAndNormalIsItsCopy) {
    CameraRig r({}, true);
    r.world.runFrames(1);
    EXPECT_EQ(r.cm->activeStateID, "defualt");
    ASSERT_EQ(r.cm->states.size(), 1u);
    EXPECT_EQ(r.cm->states[0].id, "Normal");
    r.cm->ChangeState("Normal");
    EXPECT_EQ(r.cm->activeStateID, "Normal");
    r.cm->ChangeState("Missing");
    EXPECT_EQ(r.cm->activeStateID, "Normal") << "an unknown id is ignored";
}

// The active state is a copy of the list entry. Its id already matches, so the edit to -9 is not
// picked up and cameraZ stays -6, while the second and third arguments still reach isSmoothFollow
// and isController.
TEST(CameraManager, ChangingToTheActiveStateChangesNothingButTheLongerFormsStillSetTheirFlags) {
    auto truck = state("Truck", -6.0f);
    CameraRig r({truck});
    r.world.runFrames(1);
    r.cm->states[0].cameraZ = -9.0f;  // would show if the state were taken again
    r.cm->ChangeState("Truck", false);
    EXPECT_FALSE(r.cm->isSmoothFollow);
    r.cm->ChangeState("Truck", true, true);
    EXPECT_TRUE(r.cm->isSmoothFollow);
    EXPECT_TRUE(r.cm->isController);
    EXPECT_FLOAT_EQ(r.cm->activeState().cameraZ, -6.0f);
}

TEST(CameraManager, AFieldOfViewOfZeroDrivesTheCameraTowards2) {
    CameraRig r({state("Truck", -4.0f, 0.0f)});
    r.world.runFor(5.0f);
    EXPECT_NEAR(r.camera->fieldOfView(), 2.0f, 0.05f);
}

// Position is held to 1e-4 because the rig sits right on the target, but the heading eases and
// gets half a degree. The pivot's 10 is the state's minAngle, not the target's pitch of 30.
TEST(CameraManager, SmoothFollowSitsOnTheTargetAndTurnsAfterItsHeading) {
    CameraRig r({state("Truck", -4.0f)});
    r.target->transform().setPosition({10, 0, 5});
    r.target->transform().setEulerAngles({30, 90, 0});  // its pitch is dropped
    r.world.runFor(3.0f);
    EXPECT_NEAR(Vector3::distance(r.cm->transform().position(), {10, 0, 5}), 0.0f, 1e-4f);
    EXPECT_NEAR(r.cm->transform().eulerAngles().y, 90.0f, 0.5f);
    EXPECT_NEAR(r.cm->pivot->localEulerAngles().x, 10.0f, 1e-3f);
}

// A positive Mouse Y lowers the tilt. Both inputs are far larger than the range needs, so the
// exact 5 and 60 are the limits at which the angle is clamped.
TEST(CameraManager, ManualTiltOfTheDefaultStateNeverGoesBelow5) {
    CameraRig r;
    r.world.runFrames(1);
    r.cm->ChangeState("", false);        // manual mode, default state
    r.input->setAxis("Mouse Y", 50.0f);  // looking up as far as it goes
    r.world.runFor(1.0f);
    EXPECT_FLOAT_EQ(r.cm->tiltAngle(), 5.0f);
    r.input->setAxis("Mouse Y", -50.0f);
    r.world.runFor(1.0f);
    EXPECT_FLOAT_EQ(r.cm->tiltAngle(), 60.0f);
}

TEST(CameraManager, ManualLookAngleWrapsToZeroPastAFullTurn) {
    CameraRig r;
    // Without turn smoothing each frame's input counts in full, which makes the angles below
    // exact.
    r.cm->turnSmooth = 0.0f;
    r.world.runFrames(1);
    r.cm->ChangeState("", false);
    r.input->setAxis("Mouse X", 100.0f);  // 150 degrees a frame
    r.world.runFrames(2);
    EXPECT_FLOAT_EQ(r.cm->lookAngle(), 300.0f);
    // 300 + 150 gives 450, past 360, and the angle restarts at 0 rather than carrying the
    // remaining 90 over.
    r.world.runFrames(1);
    EXPECT_FLOAT_EQ(r.cm->lookAngle(), 0.0f);
}

// The camera goes to the hit distance divided by 1.5: 3 / 1.5 = 2, which leaves 1 unit between it
// and the wall's face.
TEST(CameraWallAvoidance, AWallDirectlyBehindThePivotAt3PullsTheCameraTo2) {
    CameraRig r({flat()});
    r.world.runFrames(1);
    r.cm->ChangeState("Flat", false);  // manual, level: the back ray runs straight back
    r.cm->holdCamera = true;
    r.wall({0, 0, -3.5f}, {20, 20, 1});  // its face 3 behind the pivot
    r.world.runFrames(1);
    // (The physics ray meets a box face a few centimetres late.)
    EXPECT_NEAR(r.cm->avoidWalls(-4.0f), -2.0f, kRayTolerance);
    EXPECT_NEAR(r.holderZ(), -2.0f, kRayTolerance) << "in front of the wall at once";
    EXPECT_GT(r.camera->transform().position().z, -3.0f);
}

TEST(CameraWallAvoidance, ASideWallNearTheCameraPathPullsInToTheOutermostRingThatTouchesIt) {
    CameraRig r({flat()});
    r.world.runFrames(1);
    r.cm->ChangeState("Flat", false);
    r.cm->holdCamera = true;
    // A wall to the right, 0.8 from the line, reaching from 1.5 to 2.5 behind the pivot: rings at
    // 1 and 2 behind (step 1 for a reach of 4); the one at 2 is the outermost that touches it.
    r.wall({1.3f, 0, -2.0f}, {1, 10, 1});
    r.world.runFrames(1);
    // The centre ray passes the wall, whose inner face is at x 0.8, so only a ring can find it: 2
    // / 1.5 is about 1.33.
    EXPECT_NEAR(r.cm->avoidWalls(-4.0f), -2.0f / 1.5f, 1e-3f);
}

TEST(CameraWallAvoidance, OnlyTheListedLayersCountAndTheCameraEasesBackOut) {
    CameraRig r({flat()});
    r.world.runFrames(1);
    r.cm->ChangeState("Flat", false);
    r.cm->holdCamera = true;
    auto& wall = r.wall({0, 0, -3.5f}, {20, 20, 1}, 8);
    r.world.runFrames(1);
    EXPECT_FLOAT_EQ(r.cm->avoidWalls(-4.0f), -4.0f) << "layer 8 is not tested";
    wall.setLayer(0);
    r.world.runFrames(1);
    EXPECT_NEAR(r.holderZ(), -2.0f, kRayTolerance);
    r.world.destroy(wall);
    r.world.runFrames(1);
    // Pulling in takes one frame but letting out is gradual, so a frame after the wall is gone the
    // holder has moved less than 0.5 from -2.
    EXPECT_GT(r.holderZ(), -2.5f) << "eases out rather than jumping back";
    r.world.runFor(3.0f);
    EXPECT_NEAR(r.holderZ(), -4.0f, 0.01f);
}

TEST(CameraMovement, OrbitsOnTheSphereAroundItsFocusAndLooksAtIt) {
    engine::World w;
    auto& focus = w.createObject("Focus");
    focus.transform().setPosition({1, 2, 3});
    auto& cam = w.createObject("Orbit");
    auto& orbit = cam.addComponent<patrol::CameraMovement>();
    orbit.focusOn = &focus.transform();
    orbit.distance = 10.0f;
    orbit.Xrot = 0.0f;
    orbit.Yrot = 3.14159265f / 2.0f;  // on the horizon, along +z
    w.runFrames(3);
    // The focus (1, 2, 3) plus 10 along +z is (1, 2, 13); facing back along -z then gives a dot
    // product of 1.
    EXPECT_NEAR(Vector3::distance(cam.transform().position(), {1, 2, 13}), 0.0f, 1e-3f);
    EXPECT_NEAR(Vector3::dot(cam.transform().forward(), {0, 0, -1}), 1.0f, 1e-4f);
}

// The target moves in every frame, so a frame in which the rig moves is one in which the manager
// ran. A fixed step of 0.02 s is longer than a frame of 1/60 s, so some frames have no step, and
// about 50 of the 60 move the rig.
TEST(CameraManager, RunsOnlyInTheTickItsStateNames) {
    struct Case {
        patrol::UpdateType tick;
        int minFrames, maxFrames;  // of 60 frames at 1/60 s, with 50 fixed steps of 0.02 s
    };
    for (const Case& c :
         {Case{patrol::UpdateType::Update, 60, 60}, Case{patrol::UpdateType::LateUpdate, 60, 60},
          Case{patrol::UpdateType::FixedUpdate, 45, 52}}) {
        auto truck = state("Truck", -4.0f);
        truck.updateType = c.tick;
        CameraRig r({truck});
        r.world.runFrames(2);
        int moved = 0;
        for (int i = 0; i < 60; ++i) {
            r.target->transform().setPosition(r.target->transform().position() + Vector3{0, 0, 0.1f});
            const Vector3 before = r.cm->transform().position();
            r.world.runFrames(1);
            moved += r.cm->transform().position() != before ? 1 : 0;
        }
        EXPECT_GE(moved, c.minFrames) << static_cast<int>(c.tick);
        EXPECT_LE(moved, c.maxFrames) << static_cast<int>(c.tick);
    }
}
