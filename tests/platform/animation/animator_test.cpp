/*
 * Checks the animator component through its parameters, its states and transitions, and its IK
 * pass. Tests that need an animator take it from a shared fixture, which builds a new world with
 * one object for every test, so no parameter or state carries over. Parameter calls are read back
 * at once, while transitions, state time and IK are checked after the world has been stepped.
 * Misuse, such as a wrong parameter type or an unknown state, is expected to be logged and to
 * leave the old value in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../../support/log_capture.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/world.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace {

using engine::Animator;
using engine::AvatarIKGoal;

// The member order matters: the object is created in the world and the animator on the object, so
// each initialiser needs the one before it. The last two are references to what the world holds
// and must not be used beyond it.
struct AnimatorFixture : ::testing::Test {
    engine::World world;
    engine::GameObject& rider = world.createObject("Rider");
    Animator& anim = rider.addComponent<Animator>();
};

// The 200 steps of 1/60 s make about 3.3 s, some eleven damp times of 0.3 s, which is enough to
// come within 0.001 of the target. Every step is checked against the last, so a dip or an
// overshoot on the way fails as well.
TEST_F(AnimatorFixture, ADampedFloatConvergesWithoutOvershooting) {
    float last = 0.0f;
    for (int i = 0; i < 200; ++i) {
        anim.setFloat("speed", 4.0f, 0.3f, 1.0f / 60.0f);
        const float v = anim.getFloat("speed");
        ASSERT_GE(v, last);
        ASSERT_LE(v, 4.0f);
        last = v;
    }
    EXPECT_NEAR(last, 4.0f, 1e-3f);
}

TEST_F(AnimatorFixture, ALongerDampTimeMovesSlower) {
    Animator& other = world.createObject("Other").addComponent<Animator>();
    anim.setFloat("speed", 1.0f, 0.3f, 0.1f);
    other.setFloat("speed", 1.0f, 2.0f, 0.1f);
    EXPECT_GT(anim.getFloat("speed"), other.getFloat("speed"));
    // A damp time of zero jumps straight to 7, whatever value the damping had reached before.
    anim.setFloat("speed", 7.0f, 0.0f, 0.1f);
    EXPECT_FLOAT_EQ(anim.getFloat("speed"), 7.0f) << "no damping sets the value";
}

TEST_F(AnimatorFixture, ParametersKeepTheirTypes) {
    testing_support::LogCapture log;
    anim.setBool("grounded", true);
    anim.setInteger("weapon", 3);
    EXPECT_TRUE(anim.getBool("grounded"));
    EXPECT_EQ(anim.getInteger("weapon"), 3);
    // The mismatched write is refused: it is logged and the bool keeps its value. A parameter that
    // was never set reads as false.
    anim.setFloat("grounded", 2.0f);
    EXPECT_TRUE(log.contains("setFloat on parameter 'grounded', which is a bool parameter"));
    EXPECT_TRUE(anim.getBool("grounded"));
    EXPECT_FALSE(anim.getBool("missing"));
}

TEST_F(AnimatorFixture, ATriggerIsConsumedByTheTransitionThatUsesIt) {
    anim.addState({"Idle", 1.0f, true});
    anim.addState({"Dead", 2.0f, false});
    // The empty source name lets this transition start from whichever state is current. The third
    // field names the trigger; the fourth, a bool parameter, is left empty.
    anim.addTransition({"", "Dead", "Death", "", true, 0.0f});
    anim.setTrigger("Death");
    EXPECT_TRUE(anim.isTriggerSet("Death"));
    world.runFrames(1);
    EXPECT_EQ(anim.currentState(), "Dead");
    EXPECT_FALSE(anim.isTriggerSet("Death"));
}

TEST_F(AnimatorFixture, ATriggerNoTransitionUsesStaysSetUntilReset) {
    anim.addState({"Idle", 1.0f, true});
    anim.setTrigger("Jump");
    world.runFrames(3);
    EXPECT_TRUE(anim.isTriggerSet("Jump"));
    anim.resetTrigger("Jump");
    EXPECT_FALSE(anim.isTriggerSet("Jump"));
}

// The same bool drives both directions, with the wanted value as the fifth field. The state
// already reads as Attack while the 0.1 s blend is running, and clearing the bool one frame later
// turns it back without waiting for the blend to end.
TEST_F(AnimatorFixture, BoolTransitionsFollowTheirParameter) {
    anim.addState({"Idle", 1.0f, true});
    anim.addState({"Attack", 1.0f, true});
    anim.addTransition({"Idle", "Attack", "", "Attack", true, 0.1f});
    anim.addTransition({"Attack", "Idle", "", "Attack", false, 0.1f});
    anim.setBool("Attack", true);
    world.runFrames(1);
    EXPECT_TRUE(anim.isInState("Attack"));
    EXPECT_TRUE(anim.isInTransition());
    anim.setBool("Attack", false);
    world.runFrames(1);
    EXPECT_TRUE(anim.isInState("Idle"));
}

TEST_F(AnimatorFixture, StatesAdvanceAtTheAnimatorSpeed) {
    anim.addState({"Run", 1.0f, false});
    anim.speed = 2.0f;
    world.runFor(0.25f);
    // 0.25 s at speed 2 is 0.5 s of a state one second long, hence 0.5.
    EXPECT_NEAR(anim.normalizedTime(), 0.5f, 1e-3f);
    testing_support::LogCapture log;
    anim.play("Fly");
    EXPECT_TRUE(log.contains("there is no state 'Fly'"));
    EXPECT_EQ(anim.currentState(), "Run");
}

// A rider that puts its hands on the handlebar in every IK pass.
class HandsOnBar final : public engine::Behaviour {
public:
    // One entry per hook call, so the size counts the passes and the values tell their layers.
    std::vector<int> layers;
    void onAnimatorIK(int layer) override {
        layers.push_back(layer);
        if (Animator* a = gameObject().getComponent<Animator>()) {
            a->setIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
            a->setIKPosition(AvatarIKGoal::RightHand, {0.3f, 1.0f, 0.5f});
        }
    }
};

TEST_F(AnimatorFixture, TheIKPassCallsTheObjectsHooksOnlyWhileEnabled) {
    auto& hands = rider.addComponent<HandsOnBar>();
    world.runFrames(2);
    EXPECT_TRUE(hands.layers.empty()) << "no IK pass until it is switched on";

    anim.ikPass = true;
    world.runFrames(2);
    // Two frames give two calls, both for layer 0.
    EXPECT_EQ(hands.layers, (std::vector<int>{0, 0}));
    EXPECT_FLOAT_EQ(anim.getIKPositionWeight(AvatarIKGoal::RightHand), 1.0f);
    EXPECT_EQ(anim.getIKPosition(AvatarIKGoal::RightHand), (engine::Vector3{0.3f, 1.0f, 0.5f}));

    anim.setEnabled(false);
    world.runFrames(2);
    EXPECT_EQ(hands.layers.size(), 2u);

    // With the animator on again, only the component's own switch can hold the hook back.
    anim.setEnabled(true);
    hands.setEnabled(false);
    world.runFrames(2);
    EXPECT_EQ(hands.layers.size(), 2u) << "a disabled component is not called";
}

// The weights are set once, before two passes: 3 must read back as 1 and -1 as 0, so a pass may
// neither undo the clamping nor reset them.
TEST_F(AnimatorFixture, IKWeightsAreClampedAndKeptBetweenPasses) {
    anim.setIKRotationWeight(AvatarIKGoal::LeftFoot, 3.0f);
    anim.setLookAtWeight(-1.0f);
    anim.ikPass = true;
    world.runFrames(2);
    EXPECT_FLOAT_EQ(anim.getIKRotationWeight(AvatarIKGoal::LeftFoot), 1.0f);
    EXPECT_FLOAT_EQ(anim.lookAtWeight(), 0.0f);
}

// The limb the IK turns: which way the node sends the hanging arm.
engine::Vector3 armWay(const engine::MeshRenderer& r, const std::string& node) {
    // A node the renderer has no rotation for falls through to straight down, the direction of an
    // arm left hanging.
    for (const auto& [name, rotation] : r.nodeRotations())
        if (name == node) return rotation * engine::Vector3{0, -1, 0};
    return {0, -1, 0};
}

TEST_F(AnimatorFixture, TheIKTurnsALimbTowardsItsGoalByItsWeightFromItsBuiltPose) {
    using engine::Vector3;
    auto& renderer = rider.addComponent<engine::MeshRenderer>();
    // Turning by -60 degrees about x swings the hanging arm forward, to 60 degrees from straight
    // down. The half-weight check below relies on this angle.
    const engine::Quaternion built = engine::Quaternion::euler(-60.0f, 0, 0);
    renderer.setNodeRotation("ArmR", built);
    // The rider faces +x; the shoulder is 0.3 m to its right (world -z), 0.5 m up.
    rider.transform().setPosition({10, 1, 0});
    rider.transform().setEulerAngles({0, 90, 0});
    anim.ikPass = true;
    // The shoulder is given in the rider's own axes. With the rider at (10, 1, 0) facing +x, the
    // offset (0.3, 0.5, 0) lands at (10, 1.5, -0.3), the world point used for the goals.
    anim.setIKLimb(AvatarIKGoal::RightHand, {"ArmR", {0.3f, 0.5f, 0}});
    const Vector3 shoulder{10, 1.5f, -0.3f};
    const struct {
        float weight;
        Vector3 goal;
        Vector3 way;  // in the rider's axes
    } cases[] = {
        {1.0f, shoulder + Vector3{1, 0, 0}, {0, 0, 1}},                  // straight ahead
        {1.0f, shoulder + Vector3{0, 0, 1}, {-1, 0, 0}},                 // across to the left
        {0.0f, shoulder + Vector3{1, 0, 0}, built * Vector3{0, -1, 0}},  // no weight: as built
    };
    // The order of the cases matters: the one without weight comes after two that turned the arm,
    // so it passes only if each pass starts from the built pose and not from the last result.
    for (const auto& c : cases) {
        anim.setIKPositionWeight(AvatarIKGoal::RightHand, c.weight);
        anim.setIKPosition(AvatarIKGoal::RightHand, c.goal);
        world.runFrames(1);
        const Vector3 way = armWay(renderer, "ArmR");
        SCOPED_TRACE(c.weight);
        EXPECT_NEAR((way - c.way).magnitude(), 0.0f, 1e-3f) << way.x << " " << way.y << " " << way.z;
    }
    // Half weight: half way round from the built pose.
    anim.setIKPositionWeight(AvatarIKGoal::RightHand, 0.5f);
    // This goal lies straight below the shoulder, 60 degrees from the built direction, so half the
    // weight must turn the arm by 30.
    anim.setIKPosition(AvatarIKGoal::RightHand, shoulder + Vector3{0, -1, 0});
    world.runFrames(1);
    const Vector3 builtWay = built * Vector3{0, -1, 0};
    // Rounding can push the dot product slightly past 1, where acos gives NaN; the clamp prevents
    // that.
    const float turned = std::acos(std::clamp(Vector3::dot(armWay(renderer, "ArmR"), builtWay), -1.0f, 1.0f));
    EXPECT_NEAR(turned * 57.29578f, 30.0f, 0.5f);
}

}  // namespace
