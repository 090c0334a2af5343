/*
 * Drives the on-screen pads with invented touches inside a running world, then reads back the pad
 * values and knob positions. In the two-pad tests a touch starts as a world point, is projected to
 * the screen through the fixture's camera and goes to the pads through the feed during one
 * simulated frame. State carries over from frame to frame, so each test is a sequence of presses,
 * moves and lifts whose order matters. The single-pad tests use a bare world and call the pad's
 * handlers directly after moving the pointer or letting time pass.
 */
#include <gtest/gtest.h>

#include "input/multiple_pads.hpp"
#include "input/pad.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "support/touch_feed.hpp"

namespace {

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

using TouchFeed = testing_support::TouchFeed;

// The holder, both knobs and both centres share this depth, so an x or y offset added to a centre
// stays in the plane of the pads.
constexpr float kDepth = 5.0f;
const Vector3 kLeftCentre{-2, -1, kDepth};
const Vector3 kRightCentre{2, -1, kDepth};

class MultiplePadsTest : public ::testing::Test {
protected:
    // The knobs and the centres are separate objects at the same places: a knob moves with its
    // finger, while the centre stays put as the point that offsets are measured from.
    MultiplePadsTest() {
        auto& cam = world.createObject("Camera");
        cam.setTag("MainCamera");
        camera = &cam.addComponent<engine::Camera>();
        auto& holder = world.createObject("Pads", &cam);
        holder.transform().setLocalPosition({0, 0, kDepth});
        pads = &holder.addComponent<patrol::MultiplePads>();
        // With a radius of 1, an offset in world units is also the expected pad value: half a unit
        // to the right reads as 0.5.
        pads->Radi = 1.0f;
        pads->leftPad = &knob("LeftKnob", patrol::MultiplePads::kLeftPadTag, kLeftCentre);
        pads->rightPad = &knob("RightKnob", patrol::MultiplePads::kRightPadTag, kRightCentre);
        pads->leftPad_Static = &world.createObject("LeftCentre").transform();
        pads->leftPad_Static->setPosition(kLeftCentre);
        pads->rightPad_Static = &world.createObject("RightCentre").transform();
        pads->rightPad_Static->setPosition(kRightCentre);
        auto& labels = world.createObject("Labels");
        pads->txt = &labels.addComponent<engine::Text>();
        pads->txtG = &world.createObject("LabelG").addComponent<engine::Text>();
        pads->txtE = &world.createObject("LabelE").addComponent<engine::Text>();
        world.runFrames(1);  // started, and the knobs are in the physics world
    }
    // The collider reaches 0.3 to each side of the knob's position, so a touch at a centre lands
    // on the knob while a point some units away misses it.
    engine::Transform& knob(const char* name, const char* tag, const Vector3& at) {
        auto& o = world.createObject(name);
        o.setTag(tag);
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>().setSize({0.6f, 0.6f, 0.2f});
        return o.transform();
    }
    Vector2 screenOf(const Vector3& p) const {
        const Vector3 s = camera->worldToScreenPoint(p);
        return {s.x, s.y};
    }
    // The finger id stays with a finger for the whole gesture, whereas its index in the frame's
    // list can change once another finger lifts.
    engine::Touch touch(int finger, const Vector3& at, TouchPhase phase) const {
        engine::Touch t;
        t.fingerId = finger;
        t.position = screenOf(at);
        t.phase = phase;
        return t;
    }
    // Replaces the whole touch list and runs exactly one frame, so a finger left out of the call
    // is not reported in that frame.
    void frame(std::vector<engine::Touch> touches) {
        feed.next = std::move(touches);
        world.runFrames(1);
    }

    // The world must stay declared before the feed: the feed is built from it, and members are
    // destroyed in reverse order, so the feed goes first.
    engine::World world;
    TouchFeed feed{world};
    engine::Camera* camera = nullptr;
    patrol::MultiplePads* pads = nullptr;
};

TEST_F(MultiplePadsTest, TwoFingersDriveTheTwoPadsAndLiftingTheFirstKeepsTheSecondOnItsPad) {
    frame({touch(0, kLeftCentre, TouchPhase::Began), touch(1, kRightCentre, TouchPhase::Began)});
    frame({touch(0, kLeftCentre + Vector3{0.5f, 0, 0}, TouchPhase::Moved),
           touch(1, kRightCentre + Vector3{0, -0.25f, 0}, TouchPhase::Moved)});
    EXPECT_NEAR(pads->X_L, 0.5f, 1e-3f);
    EXPECT_NEAR(pads->Y_L, 0.0f, 1e-3f);
    EXPECT_NEAR(pads->X_R, 0.0f, 1e-3f);
    EXPECT_NEAR(pads->Y_R, -0.25f, 1e-3f);
    EXPECT_EQ(pads->txt->text, "2");

    // The left finger lifts; the right one becomes touch 0 from the next frame on.
    frame({touch(0, kLeftCentre, TouchPhase::Ended),
           touch(1, kRightCentre + Vector3{0, -0.25f, 0}, TouchPhase::Stationary)});
    // The released pad is compared exactly because it is reset to zero, while values that went
    // through the projection need a tolerance.
    EXPECT_EQ(pads->X_L, 0.0f);
    EXPECT_EQ(pads->Y_L, 0.0f);
    EXPECT_EQ(pads->leftPad->position(), kLeftCentre);
    EXPECT_EQ(pads->txtE->text, "ended+leftPad");
    frame({touch(1, kRightCentre + Vector3{0.5f, 0, 0}, TouchPhase::Moved)});
    EXPECT_NEAR(pads->X_R, 0.5f, 1e-3f);
    EXPECT_NEAR(pads->Y_R, 0.0f, 1e-3f);
    EXPECT_EQ(pads->X_L, 0.0f) << "the renumbered right finger must not drive the left pad";
}

TEST_F(MultiplePadsTest, BeyondTheRimTheKnobIsPinnedAndTheValueIsAUnitDirection) {
    frame({touch(0, kLeftCentre, TouchPhase::Began)});
    // The offset (3, 4) has length 5, so the value becomes (3/5, 4/5) and the knob stops one
    // radius from its centre.
    frame({touch(0, kLeftCentre + Vector3{3, 4, 0}, TouchPhase::Moved)});
    EXPECT_NEAR(pads->X_L, 0.6f, 1e-3f);
    EXPECT_NEAR(pads->Y_L, 0.8f, 1e-3f);
    EXPECT_NEAR(Vector3::distance(pads->leftPad->position(), kLeftCentre), 1.0f, 1e-3f);
    // Back inside the rim the value is the plain offset again, not a direction of length 1, and
    // the finger still owns the pad after its excursion.
    frame({touch(0, kLeftCentre + Vector3{0, 0.4f, 0}, TouchPhase::Moved)});
    EXPECT_NEAR(pads->X_L, 0.0f, 1e-3f);
    EXPECT_NEAR(pads->Y_L, 0.4f, 1e-3f);
    // Finding the text at position 0 makes this a check of the label's beginning only; the numbers
    // after it are free to vary.
    EXPECT_EQ(pads->txtG->text.rfind("L: x=", 0), 0u) << pads->txtG->text;
}

TEST_F(MultiplePadsTest, ATouchOnEmptySpaceMovesNoPad) {
    const Vector3 empty{0, 2, kDepth};
    frame({touch(0, empty, TouchPhase::Began)});
    frame({touch(0, empty + Vector3{0.5f, 0, 0}, TouchPhase::Moved)});
    EXPECT_EQ(pads->X_L, 0.0f);
    EXPECT_EQ(pads->X_R, 0.0f);
    EXPECT_EQ(pads->leftPad->position(), kLeftCentre);
    EXPECT_EQ(pads->rightPad->position(), kRightCentre);
}

TEST_F(MultiplePadsTest, AFingerHeldStillKeepsItsValuesUntilItLifts) {
    // This offset is about 0.71 long, inside the rim, so both components are expected unscaled.
    const Vector3 held = kRightCentre + Vector3{-0.5f, 0.5f, 0};
    frame({touch(0, kRightCentre, TouchPhase::Began)});
    frame({touch(0, held, TouchPhase::Moved)});
    for (int i = 0; i < 5; ++i) frame({touch(0, held, TouchPhase::Stationary)});
    EXPECT_NEAR(pads->X_R, -0.5f, 1e-3f);
    EXPECT_NEAR(pads->Y_R, 0.5f, 1e-3f);
    frame({});  // no touches reported at all: nothing changes either
    EXPECT_NEAR(pads->X_R, -0.5f, 1e-3f);
    frame({touch(0, held, TouchPhase::Ended)});
    EXPECT_EQ(pads->X_R, 0.0f);
    EXPECT_EQ(pads->Y_R, 0.0f);
    EXPECT_EQ(pads->rightPad->position(), kRightCentre);
}

TEST(PadTest, DragInsideIsProportionalBeyondIsAUnitDirectionAndReleaseCentres) {
    engine::World world;
    auto& knob = world.createObject("Knob");
    knob.transform().setPosition({200, 200, 0});
    auto& pad = world.createObject("Pad").addComponent<patrol::Pad>();
    pad.topPad = &knob.transform();
    world.runFrames(1);
    // The pointer of the input layer follows the last touch.
    auto pointAt = [&](Vector2 p) {
        // The feed lives only for this call, so the drag handler later works from the pointer
        // position that the frame left behind.
        TouchFeed feed(world);
        engine::Touch t;
        t.position = p;
        t.phase = TouchPhase::Moved;
        feed.next = {t};
        world.runFrames(1);
    };
    // A drag of 35 pixels reads as 0.5, which puts the rim at 70 pixels. The next drag, 300 pixels
    // up, therefore reads as 1 and leaves the knob at 200 + 70 = 270.
    pointAt({235, 200});
    pad.ondrag();
    EXPECT_NEAR(pad.X, 0.5f, 1e-4f);
    EXPECT_NEAR(pad.Y, 0.0f, 1e-4f);
    EXPECT_EQ(knob.transform().position(), (Vector3{235, 200, 0}));
    pointAt({200, 500});
    pad.ondrag();
    EXPECT_NEAR(pad.X, 0.0f, 1e-4f);
    EXPECT_NEAR(pad.Y, 1.0f, 1e-4f);
    EXPECT_NEAR(knob.transform().position().y, 270.0f, 1e-3f);
    pad.onrelease();
    EXPECT_EQ(pad.X, 0.0f);
    EXPECT_EQ(knob.transform().position(), (Vector3{200, 200, 0}));
}

TEST(PadTest, APressShorterThanTheTriggerTimeIsATap) {
    engine::World world;
    auto& pad = world.createObject("Pad").addComponent<patrol::Pad>();
    pad.trigTime = 0.25f;
    world.runFrames(1);
    // One pad serves all three cases in turn, so the last one also shows that a long press does
    // not spoil the tap after it.
    const struct {
        float held;
        bool tap;
    } cases[] = {{0.1f, true}, {0.5f, false}, {0.0f, true}};
    for (const auto& c : cases) {
        pad.StartTimer();
        world.runFor(c.held);
        pad.StopTimer();
        EXPECT_EQ(pad.triggered, c.tap) << "held " << c.held << " s";
    }
}

}  // namespace
