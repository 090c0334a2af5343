// The two-thumb pads of the gameplay HUD, driven by fingers through the platform's touches: they
// show from the first touch, feed the named axes that every control set reads, keep each finger on
// its pad when an earlier one lifts, and fly the helicopter themselves.
#include <gtest/gtest.h>

#include "input/multiple_pads.hpp"
#include "input/touch_pads.hpp"
#include "missions/level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/storage/data_directory.hpp"
#include "scenes/prefabs/touch_pads_prefab.hpp"
#include "session/game_manager.hpp"
#include "support/scratch_dir.hpp"
#include "support/touch_feed.hpp"
#include "vehicles/heli_movement.hpp"
#include "vehicles/heli_movement_multiple_pads.hpp"

namespace {

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

using Fingers = testing_support::TouchFeed;

class TouchPadsTest : public ::testing::Test {
protected:
    TouchPadsTest() {
        engine::Log::setConsole(false);
        world.service<engine::DataDirectory>().setPath(dir.path());
        // A camera turned away from the world's axes, as a follow camera is most of the time.
        auto& cam = world.createObject("Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({30, 6, -12});
        cam.transform().setEulerAngles({15, 120, 0});
        camera = &cam.addComponent<engine::Camera>();

        auto& o = world.createObject("Heli");
        o.transform().setPosition({0, 0.1f, 40});
        o.addComponent<engine::BoxCollider>().setSize({2, 2, 6});
        heliBody = &o.addComponent<engine::Rigidbody>();
        heliBody->setMass(2.0f);
        heliBody->drag = 0.8f;
        heliBody->angularDrag = 4.0f;
        axesFlight = &o.addComponent<patrol::HeliMovement>();
        auto& ground = world.createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 40});
        ground.addComponent<engine::BoxCollider>().setSize({100, 1, 100});

        rig = patrol::prefab::touchPads(world.activeScene(), {engine::Ref<engine::GameObject>(&o)});
        padFlight = o.getComponent<patrol::HeliMovement_MultiplePads>();
        // On foot, the touch screen's halves are a stick and a look until the pads show.
        input().setTouchLook(true);
        input().setTouchMove(true);
        world.runFrames(2);  // the pads are in front of the camera and in the physics world
    }
    engine::Input& input() { return world.service<engine::Input>(); }
    patrol::MultiplePads& pads() { return *rig.pads.get(); }
    /// The screen point of a pad's centre pushed by (dx, dy) pad radii in the pads' plane.
    Vector2 on(engine::Ref<engine::Transform>& centre, float dx, float dy) {
        const engine::Transform& plane = rig.holder->transform();
        const Vector3 p =
            centre->position() + plane.right() * (dx * pads().Radi) + plane.up() * (dy * pads().Radi);
        const Vector3 s = camera->worldToScreenPoint(p);
        return {s.x, s.y};
    }
    engine::Touch finger(int id, Vector2 at, TouchPhase phase) {
        engine::Touch t;
        t.fingerId = id;
        t.position = at;
        t.phase = phase;
        return t;
    }
    void frame(std::vector<engine::Touch> touches) {
        fingers.next = std::move(touches);
        world.runFrames(1);
    }
    bool shown() const {
        for (const auto& v : rig.touchPads->visuals)
            if (!v->activeInHierarchy()) return false;
        return !rig.touchPads->visuals.empty();
    }

    testing_support::ScratchDir dir;
    engine::World world;
    Fingers fingers{world};
    engine::Camera* camera = nullptr;
    engine::Rigidbody* heliBody = nullptr;
    patrol::HeliMovement* axesFlight = nullptr;
    patrol::HeliMovement_MultiplePads* padFlight = nullptr;
    patrol::prefab::TouchPadsRig rig;
};

TEST_F(TouchPadsTest, TwoFingersDriveTheNamedAxesAndLiftingTheFirstKeepsTheSecondOnItsPad) {
    rig.touchPads->helicopters.clear();
    EXPECT_FALSE(shown()) << "no pads on a screen nobody has touched";
    EXPECT_EQ(rig.holder->transform().parent(), &camera->transform()) << "the pads ride with the main camera";

    auto& left = pads().leftPad_Static;
    auto& right = pads().rightPad_Static;
    frame({finger(3, on(left, 0, 0), TouchPhase::Began), finger(7, on(right, 0, 0), TouchPhase::Began)});
    EXPECT_TRUE(rig.touchPads->inUse());
    EXPECT_TRUE(shown());
    EXPECT_FALSE(input().touchLook()) << "a thumb on a pad must not also look through the screen's halves";
    EXPECT_FALSE(input().touchMove());

    frame({finger(3, on(left, 0.5f, 0.25f), TouchPhase::Moved),
           finger(7, on(right, -0.4f, 0.3f), TouchPhase::Moved)});
    EXPECT_NEAR(pads().X_L, 0.5f, 1e-2f) << "read in the pads' plane, whichever way the camera faces";
    EXPECT_NEAR(pads().Y_L, 0.25f, 1e-2f);
    EXPECT_NEAR(pads().X_R, -0.4f, 1e-2f);
    EXPECT_NEAR(pads().Y_R, 0.3f, 1e-2f);
    // The frame after: the left pad is the move stick, the right one turns at a steady rate.
    frame({finger(3, on(left, 0.5f, 0.25f), TouchPhase::Stationary),
           finger(7, on(right, -0.4f, 0.3f), TouchPhase::Stationary)});
    const float dt = world.clock().unscaledDeltaTime;
    EXPECT_NEAR(input().getAxisRaw("Horizontal"), 0.5f, 1e-2f);
    EXPECT_NEAR(input().getAxisRaw("Vertical"), 0.25f, 1e-2f);
    EXPECT_NEAR(input().getAxisRaw("Mouse X"), -0.4f * patrol::TouchPads::kLookRate * dt, 1e-3f);
    EXPECT_NEAR(input().getAxisRaw("Mouse Y"), 0.3f * patrol::TouchPads::kLookRate * dt, 1e-3f);

    // The left thumb lifts; from the next frame the right one is the platform's touch 0.
    frame({finger(3, on(left, 0.5f, 0.25f), TouchPhase::Ended),
           finger(7, on(right, -0.4f, 0.3f), TouchPhase::Stationary)});
    EXPECT_EQ(pads().X_L, 0.0f);
    EXPECT_EQ(pads().Y_L, 0.0f);
    frame({finger(7, on(right, 0.6f, 0.0f), TouchPhase::Moved)});
    EXPECT_NEAR(pads().X_R, 0.6f, 1e-2f) << "the right thumb kept its pad";
    EXPECT_EQ(pads().X_L, 0.0f) << "the renumbered right thumb must not drive the left pad";
    frame({});
    EXPECT_EQ(input().getAxisRaw("Horizontal"), 0.0f);
    EXPECT_GT(input().getAxisRaw("Mouse X"), 0.0f);
    EXPECT_TRUE(shown()) << "once touched, the pads stay for the level";
}

// Aiming narrows the view; the pads must not grow or drift with it: they keep their place and
// size on the screen, and the same thumb position reads the same value.
TEST_F(TouchPadsTest, ANarrowerOrWiderViewLeavesThePadsWhereTheThumbsAre) {
    rig.touchPads->helicopters.clear();
    auto& left = pads().leftPad_Static;
    const Vector2 centre = on(left, 0, 0);
    const Vector2 pushed = on(left, 0.5f, -0.3f);
    const Vector2 rim = on(left, 1.0f, 0.0f);
    for (const float fov : {45.0f, 30.0f, 65.0f, 60.0f}) {
        SCOPED_TRACE(fov);
        camera->setFieldOfView(fov);
        world.runFrames(1);
        const Vector2 nowCentre = on(left, 0, 0);
        EXPECT_NEAR(nowCentre.x, centre.x, 0.5f);
        EXPECT_NEAR(nowCentre.y, centre.y, 0.5f);
        EXPECT_NEAR(on(left, 1.0f, 0.0f).x - nowCentre.x, rim.x - centre.x, 0.5f) << "the same size";
        frame({finger(2, centre, TouchPhase::Began)});
        frame({finger(2, pushed, TouchPhase::Moved)});
        EXPECT_NEAR(pads().X_L, 0.5f, 2e-2f);
        EXPECT_NEAR(pads().Y_L, -0.3f, 2e-2f);
        frame({finger(2, pushed, TouchPhase::Ended)});
    }
}

TEST_F(TouchPadsTest, RidingTheRightPadIsAThrottleTooAndOnFootItTiltsTheView) {
    patrol::GameManager::Instance().SessionStatus = 1;  // as the menus leave it
    auto& lm = world.createObject("LevelManager").addComponent<patrol::LevelManager>();
    rig.touchPads->helicopters.clear();
    auto& left = pads().leftPad_Static;
    auto& right = pads().rightPad_Static;
    frame({finger(0, on(left, 0, 0), TouchPhase::Began), finger(1, on(right, 0, 0), TouchPhase::Began)});
    // Steering a little on the left, the right thumb pushed well up.
    frame({finger(0, on(left, 0.3f, 0.2f), TouchPhase::Moved),
           finger(1, on(right, 0.1f, 0.8f), TouchPhase::Moved)});
    const float dt = world.clock().unscaledDeltaTime;
    struct Case {
        bool onFoot;
        float vertical;
        float mouseY;
    };
    for (const Case c :
         {Case{false, 0.8f, 0.0f}, Case{true, 0.2f, 0.8f * patrol::TouchPads::kLookRate * dt}}) {
        lm.IsEqipedMode = c.onFoot;
        frame({finger(0, on(left, 0.3f, 0.2f), TouchPhase::Stationary),
               finger(1, on(right, 0.1f, 0.8f), TouchPhase::Stationary)});
        EXPECT_NEAR(input().getAxisRaw("Horizontal"), 0.3f, 1e-2f) << (c.onFoot ? "on foot" : "riding");
        EXPECT_NEAR(input().getAxisRaw("Vertical"), c.vertical, 1e-2f) << (c.onFoot ? "on foot" : "riding");
        EXPECT_NEAR(input().getAxisRaw("Mouse Y"), c.mouseY, 1e-3f) << (c.onFoot ? "on foot" : "riding");
    }
}

TEST_F(TouchPadsTest, ATouchOffThePadsShowsThemButMovesNothing) {
    frame({finger(0, {960, 900}, TouchPhase::Began)});
    frame({finger(0, {1000, 860}, TouchPhase::Moved)});
    frame({});
    EXPECT_TRUE(shown());
    EXPECT_EQ(pads().X_L, 0.0f);
    EXPECT_EQ(pads().X_R, 0.0f);
    EXPECT_EQ(input().getAxisRaw("Horizontal"), 0.0f);
}

TEST_F(TouchPadsTest, WithoutTouchesTheHelicopterFliesOnTheNamedAxesAndOnThePadsItClimbs) {
    world.runFor(0.5f);
    EXPECT_TRUE(axesFlight->enabled());
    EXPECT_FALSE(padFlight->enabled());
    EXPECT_EQ(heliBody->mass(), 2.0f);

    auto& left = pads().leftPad_Static;
    auto& right = pads().rightPad_Static;
    frame({finger(0, on(right, 0, 0), TouchPhase::Began), finger(1, on(left, 0, 0), TouchPhase::Began)});
    EXPECT_TRUE(padFlight->enabled()) << "the pads fly the helicopter once they are in use";
    EXPECT_FALSE(axesFlight->enabled());
    EXPECT_EQ(heliBody->mass(), 1.0f);
    const float ground = heliBody->transform().position().y;

    // Right thumb pushed up to the rim: the lift climbs to its top of 15, and the craft with it.
    // The left thumb rests just off centre: in the air it would pitch, but feeds no named axis.
    frame({finger(0, on(right, 0, 2.0f), TouchPhase::Moved),
           finger(1, on(left, 0.0f, 0.05f), TouchPhase::Moved)});
    EXPECT_NEAR(pads().Y_R, 1.0f, 1e-3f);
    fingers.next = {};
    world.runFor(2.0f);
    EXPECT_EQ(padFlight->speed, patrol::HeliMovement_MultiplePads::kMaxLift);
    EXPECT_EQ(input().getAxisRaw("Vertical"), 0.0f) << "flying on the pads, the named axes stay still";
    world.runFor(2.0f);
    const float climbed = heliBody->transform().position().y - ground;
    EXPECT_GT(climbed, 3.0f) << "full lift on the pads lifts the helicopter off";

    // The thumb lifts: the lift stays where it was left, a throttle, and the craft keeps climbing.
    frame({finger(0, on(right, 0, 2.0f), TouchPhase::Ended),
           finger(1, on(left, 0.0f, 0.05f), TouchPhase::Ended)});
    EXPECT_EQ(pads().Y_R, 0.0f);
    world.runFor(1.0f);
    EXPECT_EQ(padFlight->speed, patrol::HeliMovement_MultiplePads::kMaxLift);
    EXPECT_GT(heliBody->transform().position().y - ground, climbed);
}

}  // namespace
