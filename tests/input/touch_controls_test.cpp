/*
 * Runs the pointer-driven components, a sliding panel and the animation curves inside small worlds
 * and checks the state they leave behind. Tests that need a mouse write a position and held
 * buttons into a PointerFeed, and the values reach the components through the world's Input
 * service when the next frame runs. So the order is the same throughout: place the objects, set
 * the pointer, run frames, then read the result. The drag tests share a fixture with a camera, a
 * drag component and a ground slab, while the others build a world of their own.
 */
#include <gtest/gtest.h>

#include "input/drag_mouse_orbit.hpp"
#include "input/drag_object.hpp"
#include "input/move_anim_ar.hpp"
#include "input/rotate_on_swipe.hpp"
#include "platform/animation/animation_curve.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;

/// The pointer as a mouse would report it: a position and the held buttons.
class PointerFeed final : public engine::InputSource {
public:
    // Registers this object by reference, so the feed must stay at one address until its
    // destructor takes it off the Input service again. That is why copying is deleted, and why a
    // feed has to be declared after its world: it is then destroyed first, while the service still
    // exists.
    explicit PointerFeed(engine::World& world) : world_(world) {
        world.service<engine::Input>().addSource(*this);
    }
    ~PointerFeed() override { world_.service<engine::Input>().removeSource(*this); }
    PointerFeed(const PointerFeed&) = delete;
    PointerFeed& operator=(const PointerFeed&) = delete;
    Vector2 position;
    std::array<bool, 3> held{};
    void sample(engine::InputFrame& frame, float) override {
        frame.hasPointer = true;
        frame.pointer = position;
        // Buttons are combined with what the frame already holds, so a button reported down
        // earlier in the same frame stays down. The position, in contrast, is simply overwritten.
        for (size_t i = 0; i < held.size(); ++i) frame.pointerButtons[i] = frame.pointerButtons[i] || held[i];
    }

private:
    engine::World& world_;
};

class DragTest : public ::testing::Test {
protected:
    DragTest() {
        auto& cam = world.createObject("Camera");
        cam.setTag("MainCamera");
        camera = &cam.addComponent<engine::Camera>();
        drag = &cam.addComponent<patrol::DragObject>();
        auto& ground = world.createObject("Ground");
        // With the box centred on its object, the slab's top face lies at y -5.5, well below the
        // crates at y 0. It gives the scene a second collider, one without a Rigidbody, that is
        // not on the line to a crate.
        ground.transform().setPosition({0, -6, 10});
        ground.addComponent<engine::BoxCollider>().setSize({100, 1, 100});
    }
    // Gives the pointer position that lies over a world point, so tests can aim at an object by
    // its coordinates. The depth in z is dropped because a pointer has none.
    Vector2 screenOf(const Vector3& p) const {
        const Vector3 s = camera->worldToScreenPoint(p);
        return {s.x, s.y};
    }
    engine::World world;
    // Must stay below the world: members are built in order and destroyed in reverse, and the feed
    // uses the world at both ends.
    PointerFeed pointer{world};
    // Both pointers are borrowed from components on the camera object and are set in the
    // constructor's body.
    engine::Camera* camera = nullptr;
    patrol::DragObject* drag = nullptr;
};

TEST_F(DragTest, TheMiddleButtonGrabsABodyAndPullsItTowardsThePointerWithinItsForceLimit) {
    auto& crate = world.createObject("Crate");
    crate.transform().setPosition({0, 0, 10});
    crate.addComponent<engine::BoxCollider>();
    auto& body = crate.addComponent<engine::Rigidbody>();
    body.setMass(2.0f);
    // Without gravity the crate does not sink from under the pointer while the frames before the
    // press run, and the sideways speed checked later comes from the pull.
    body.useGravity = false;
    world.runFrames(2);
    pointer.position = screenOf({0, 0, 10});
    pointer.held[2] = true;
    world.runFrames(1);
    ASSERT_TRUE(drag->dragging());
    EXPECT_EQ(drag->draggedBody(), &body);
    pointer.position = screenOf({0, 0, 10}) + Vector2{1500, 0};  // far to the right
    world.runFrames(2);
    // The limit grows with the mass: 100 times 2 gives a force of 200 here, and an offset of 1500
    // pixels is far enough to reach it.
    EXPECT_NEAR(drag->resultantForce.magnitude(), 100.0f * body.mass(), 1e-2f) << "far away: at the limit";
    float strongest = 0.0f;
    for (int i = 0; i < 12; ++i) {
        world.runFrames(1);
        // Keeps the largest force over twelve frames, so a single frame above the limit would fail
        // the check even if later ones fell back below it.
        strongest = std::max(strongest, drag->resultantForce.magnitude());
    }
    EXPECT_LE(strongest, 100.0f * body.mass() + 1e-3f);
    EXPECT_GT(body.velocity().x, 0.5f) << "pulled towards the pointer";
    pointer.held[2] = false;
    world.runFrames(2);
    EXPECT_FALSE(drag->dragging());
}

TEST_F(DragTest, APartWhoseBodyIsOnItsParentIsNotGrabbedAndStopsADrag) {
    auto& crate = world.createObject("Crate");
    crate.transform().setPosition({3, 0, 10});
    crate.addComponent<engine::BoxCollider>();
    crate.addComponent<engine::Rigidbody>().useGravity = false;
    auto& cart = world.createObject("Cart");
    cart.transform().setPosition({-3, 0, 10});
    cart.addComponent<engine::Rigidbody>().useGravity = false;
    // The wheel has a collider but no Rigidbody of its own; the body is on the cart, its parent.
    // It is given no position, so it is aimed at through the cart's place at x -3.
    auto& wheel = world.createObject("Wheel", &cart);
    wheel.addComponent<engine::BoxCollider>();
    world.runFrames(2);
    pointer.position = screenOf({3, 0, 10});
    pointer.held[2] = true;
    world.runFrames(1);
    // Shows that a press does grab a body in this scene. Without this step the final check would
    // also pass if dragging never worked at all.
    ASSERT_TRUE(drag->dragging());
    // One frame with the button up ends the first drag and makes the next press a new one.
    pointer.held[2] = false;
    world.runFrames(1);
    pointer.position = screenOf({-3, 0, 10});
    pointer.held[2] = true;
    drag->onUpdate();  // not needed, but a second look in the same frame changes nothing
    world.runFrames(1);
    EXPECT_FALSE(drag->dragging());
}

TEST_F(DragTest, ATriggerVolumeInTheWayIsSeenThrough) {
    auto& zone = world.createObject("PickupSphere");
    zone.transform().setPosition({0, 0, 4});
    auto& sphere = zone.addComponent<engine::SphereCollider>();
    // On the line to the crate the sphere reaches from z 2 to z 6, in front of the crate at z 10,
    // so a pick that stopped at triggers would end here.
    sphere.setRadius(2.0f);
    sphere.setTrigger(true);
    zone.addComponent<engine::Rigidbody>().setKinematic(true);
    auto& crate = world.createObject("Crate");
    crate.transform().setPosition({0, 0, 10});
    crate.addComponent<engine::BoxCollider>();
    auto& body = crate.addComponent<engine::Rigidbody>();
    body.useGravity = false;
    world.runFrames(2);
    pointer.position = screenOf({0, 0, 10});
    pointer.held[2] = true;
    world.runFrames(1);
    ASSERT_TRUE(drag->dragging());
    // The zone has a Rigidbody too, so knowing that something is dragged is not enough; the body
    // has to be the crate's.
    EXPECT_EQ(drag->draggedBody(), &body);
}

TEST(RotateOnSwipeTest, ASwipeTurnsTheModelByHowFarItMovedAcrossTheScreen) {
    engine::World world;
    PointerFeed pointer(world);
    auto& model = world.createObject("Bike");
    auto& swipe = model.addComponent<patrol::RotateOnSwipe>();
    // Large enough to make the turn measurable: at sixty frames a second each step of 0.02 gives
    // 0.02 * 3600 / 60 = 1.2 degrees, and ten steps give 12. The tolerance of half a degree is
    // less than one step, so a lost step shows.
    swipe.rotationSpeed = 3600.0f;
    world.runFrames(1);
    pointer.position = {0.25f * 1920, 500};
    pointer.held[0] = true;
    // The press gets a frame of its own before the pointer moves, so all ten steps happen with the
    // button already down.
    world.runFrames(1);
    const float dt = world.clock().deltaTime;
    for (int i = 0; i < 10; ++i) {
        pointer.position.x += 0.02f * 1920;
        world.runFrames(1);
    }
    // 0.2 of the screen's width at 3600 degrees per second per unit, one frame time a step.
    EXPECT_NEAR(model.transform().localEulerAngles().y, 0.2f * 3600.0f * dt, 0.5f);
    pointer.held[0] = false;
    world.runFrames(1);
    // Read after the release has been seen, so the comparison covers only the 300 pixels moved
    // with the button up.
    const float after = model.transform().localEulerAngles().y;
    pointer.position.x += 300;
    world.runFrames(3);
    EXPECT_FLOAT_EQ(model.transform().localEulerAngles().y, after) << "no swipe once the button is up";
}

TEST(OrbitTest, TheCameraSitsOnItsOrbitLookingAtTheTargetWhateverTheInput) {
    engine::World world;
    PointerFeed pointer(world);
    auto& stand = world.createObject("Stand");
    stand.transform().setPosition({5, 1, 5});
    auto& cam = world.createObject("GarageCam");
    auto& orbit = cam.addComponent<patrol::DragMouseOrbitForBike>();
    orbit.target = &stand.transform();
    orbit.xRot = 30.0f;
    orbit.yRot = 90.0f;
    orbit.distance = 4.0f;
    world.runFrames(1);
    // The expected place is worked out apart from the component: the target's position plus an arm
    // of length 4, turned by the two angles. Note that xRot enters with its sign reversed.
    const Vector3 expected =
        Vector3{5, 1, 5} + engine::Quaternion::euler(-30.0f, 90.0f, 0) * Vector3{0, 0, 4.0f};
    EXPECT_LT(Vector3::distance(cam.transform().position(), expected), 1e-3f);
    // Both vectors have length one, so a dot product above 0.9999 means the view is less than
    // about 0.8 degrees off the target.
    EXPECT_GT(Vector3::dot(cam.transform().forward(), (Vector3{5, 1, 5} - expected).normalized()), 0.9999f);
    pointer.held[0] = true;
    pointer.position = {100, 100};
    world.runFrames(5);
    // Five frames with the button held and the pointer at a new place must leave the camera where
    // it was.
    EXPECT_LT(Vector3::distance(cam.transform().position(), expected), 1e-3f);
}

TEST(MoveAnimArTest, ASlideEndsAfterItsDurationAndTwoSlidesBothFinish) {
    engine::World world;
    auto& panel = world.createObject("Panel");
    auto& rect = panel.addComponent<engine::RectTransform>();
    auto& slide = panel.addComponent<patrol::MoveAnimAR>();
    slide.startPosition = {0, -400, 0};
    slide.endPosition = {0, 0, 0};
    slide.duration = 0.5f;
    slide.curve = engine::AnimationCurve::easeInOut(0, 0, 1, 1);
    world.runFrames(1);
    slide.Play();
    // Half of the 0.5 second slide, so the panel must be strictly between its two ends. The next
    // 0.3 seconds bring the total to 0.55, just past the end.
    world.runFor(0.25f);
    EXPECT_GT(rect.anchoredPosition.y, -400.0f);
    EXPECT_LT(rect.anchoredPosition.y, 0.0f);
    world.runFor(0.3f);
    EXPECT_NEAR(rect.anchoredPosition.y, 0.0f, 1e-3f);

    slide.Play();
    world.runFor(0.2f);
    // Starts a second slide 0.2 seconds into the first. The 0.8 seconds that follow are longer
    // than the second slide's own 0.5, so the panel must have come to rest at the end position.
    slide.Play();
    world.runFor(0.8f);
    EXPECT_NEAR(rect.anchoredPosition.y, 0.0f, 1e-3f);
}

TEST(AnimationCurveTest, EvaluatesBetweenItsKeysAndHoldsTheEndsOutside) {
    const engine::AnimationCurve line = engine::AnimationCurve::linear(0, 0, 2, 10);
    const engine::AnimationCurve ease = engine::AnimationCurve::easeInOut(0, 0, 1, 1);
    // The line rises by 5 per unit of time, so t 1 gives 5, while t -1 and t 3 fall outside the
    // keys and give the end values 0 and 10. The ease follows 3t² - 2t³: at 0.25 that is 0.1875 -
    // 0.03125 = 0.15625.
    const struct {
        const engine::AnimationCurve* curve;
        float t, value;
    } cases[] = {{&line, 1.0f, 5.0f}, {&line, -1.0f, 0.0f},     {&line, 3.0f, 10.0f},
                 {&ease, 0.5f, 0.5f}, {&ease, 0.25f, 0.15625f}, {&ease, 1.02f, 1.0f}};
    for (const auto& c : cases) EXPECT_NEAR(c.curve->evaluate(c.t), c.value, 1e-5f) << "t " << c.t;
    // A curve without keys has no end value to hold and evaluates to zero.
    EXPECT_EQ(engine::AnimationCurve().evaluate(0.3f), 0.0f);
}

}  // namespace
