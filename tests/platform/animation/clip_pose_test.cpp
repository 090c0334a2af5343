// Keyframed clips pose the parts of an animated object: through the animator's states (with
// their cross-fades) and through the legacy animation, on child objects and on model nodes.
#include <gtest/gtest.h>

#include "../../support/log_capture.hpp"
#include "platform/animation/animation.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/world.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace {

using engine::AnimationCurve;

// A fall: the "Model" child tips 90° back about x over one second and stays there.
engine::AnimationClipPtr fall() {
    auto clip = engine::makeAnimationClip("Fall", 1.0f);
    // The arguments are start time, start value, end time and end value, so 0.5 s in the pitch
    // offset is -45°, and after 1 s it stays at the -90° end key.
    clip->track("Model").rotation[0] = AnimationCurve::linear(0.0f, 0.0f, 1.0f, -90.0f);
    // Keys are offsets from the rest position, not absolute heights: with the rest height of 1
    // from SetUp, the half-way value is 1 - 0.25 = 0.75 and the end value is 1 - 0.5 = 0.5.
    clip->track("Model").position[1] = AnimationCurve::linear(0.0f, 0.0f, 1.0f, -0.5f);
    return clip;
}

// The animator sits on "Man" and its tracks find the child "Model" by name, so that name must
// match the one used in fall(). The world is declared first because the references below are
// initialised from it.
struct Posed : ::testing::Test {
    engine::World world;
    engine::GameObject& man = world.createObject("Man");
    engine::GameObject& model = world.createObject("Model", &man);
    engine::Animator& animator = man.addComponent<engine::Animator>();

    void SetUp() override {
        // The rest pose is deliberately not zero: a height of 1 and a yaw of 30° let the tests
        // tell an offset from rest apart from a value that overwrites it.
        model.transform().setLocalPosition({0, 1, 0});
        model.transform().setLocalEulerAngles({0, 30, 0});
    }
    float pitch() const { return model.transform().localEulerAngles().x; }
    // The tip of the model's up axis: 1 upright, 0 lying.
    float upright() const { return model.transform().up().y; }
};

TEST_F(Posed, AStateWithAMotionPosesThePartsFromTheirRestAndHoldsTheEnd) {
    animator.addState({"Idle", 1.0f, true});
    animator.addState({"Die", 1.0f, false, fall()});
    animator.addTransition({"", "Die", "", "Die", true, 0.0f});
    world.runFor(0.5f);
    EXPECT_NEAR(upright(), 1.0f, 1e-4f) << "a state without a motion leaves the parts alone";
    animator.setBool("Die", true);
    world.runFor(0.5f);
    // The tip's height is the cosine of the pitch, cos 45° = 0.707 here. The tolerance covers a
    // frame of timing: 1/60 s is 1.5° of the fall, about 0.02 in height.
    EXPECT_NEAR(upright(), std::cos(45.0f * 3.14159265f / 180.0f), 0.03f) << "half way down";
    EXPECT_NEAR(model.transform().localPosition().y, 0.75f, 0.02f);
    world.runFor(2.0f);
    EXPECT_NEAR(upright(), 0.0f, 1e-3f) << "lying, and he stays down";
    // The up axis would read 0 whichever rotation came first, so only the kept yaw shows that the
    // clip's pitch is applied inside the rest rotation.
    EXPECT_NEAR(model.transform().localEulerAngles().y, 30.0f, 0.1f) << "turned after the rest rotation";
    EXPECT_NEAR(model.transform().localPosition().y, 0.5f, 1e-4f);
}

TEST_F(Posed, ACrossFadeBlendsTheTwoPosesAndLeavingForAStateWithoutOneGoesBackToRest) {
    animator.addState({"Down", 1.0f, false, fall()});
    animator.addState({"Idle", 1.0f, true});
    // No transition or play call is needed: the first state added is the one that runs. After 1.5
    // s its one-second clip is past the end and holds the lying pose.
    world.runFor(1.5f);
    ASSERT_NEAR(upright(), 0.0f, 1e-3f);
    // The fade takes one second from the held -90° to a state with no motion, which counts as the
    // rest pose. Half way through, equal weights give about -45°.
    animator.crossFade("Idle", 1.0f);
    world.runFor(0.5f);
    EXPECT_NEAR(upright(), std::cos(45.0f * 3.14159265f / 180.0f), 0.05f) << "half way back up";
    // This brings the fade to 1.5 s, past its end, so pitch and height must be back at rest
    // exactly and not merely close to it.
    world.runFor(1.0f);
    EXPECT_NEAR(upright(), 1.0f, 1e-4f);
    EXPECT_NEAR(model.transform().localPosition().y, 1.0f, 1e-4f);
}

TEST_F(Posed, ALoopingStateWrapsItsClip) {
    auto sway = engine::makeAnimationClip("Sway", 1.0f);
    // The roll peaks at 20° at 0.5 s and is back at 0 at 1 s, so the first and last keys agree and
    // the loop joins without a jump.
    sway->track("Model").rotation[2] = AnimationCurve({{0.0f, 0.0f}, {0.5f, 20.0f}, {1.0f, 0.0f}});
    animator.addState({"Sway", 1.0f, true, sway});
    std::vector<float> rolls;
    for (int i = 0; i < 4; ++i) {
        world.runFor(0.25f);
        // This is the quaternion's z component, not an angle in degrees. It grows with the roll
        // over this range, so it is only compared with other samples of itself.
        rolls.push_back(model.transform().localRotation().z);
    }
    world.runFor(1.0f);
    // The last sample was taken at 1 s and this one at 2 s, the same point of the one-second clip.
    // A state that failed to advance would pass this, which is why the next check wants the 0.5 s
    // sample larger than the 0.25 s one.
    EXPECT_NEAR(model.transform().localRotation().z, rolls.back(), 1e-3f) << "a second later, the same";
    EXPECT_GT(std::fabs(rolls[1]), std::fabs(rolls[0]));
}

TEST_F(Posed, AModelNodeTrackTurnsTheNodeOnTheRenderer) {
    auto& renderer = model.addComponent<engine::MeshRenderer>();
    renderer.model = "gang_member";
    auto raise = engine::makeAnimationClip("Aim", 0.5f);
    // The second name picks a node inside the model drawn by the renderer on "Model", so the
    // result goes to the renderer's node rotations and not to a transform.
    raise->track("Model", "ArmR").rotation[0] = AnimationCurve::linear(0.0f, 0.0f, 0.5f, -80.0f);
    animator.addState({"Aim", 0.5f, false, raise});
    world.runFor(1.0f);
    ASSERT_EQ(renderer.nodeRotations().size(), 1u);
    EXPECT_EQ(renderer.nodeRotations()[0].first, "ArmR");
    // Euler angles are read back in the 0 to 360 range, so the held end key of -80° appears as 360
    // - 80 = 280.
    EXPECT_NEAR(renderer.nodeRotations()[0].second.eulerAngles().x, 280.0f, 0.2f);
    EXPECT_NEAR(upright(), 1.0f, 1e-4f) << "the object itself does not move";
}

TEST_F(Posed, APartThatIsNotThereIsSaidOnceAndTheRestStillPlays) {
    testing_support::LogCapture log;
    auto clip = fall();
    clip->track("Gone").rotation[0] = AnimationCurve::linear(0.0f, 0.0f, 1.0f, 10.0f);
    // An empty path means the animator's own object. Such a track is logged and ignored, which is
    // why the man's yaw stays 0 below although the key reaches 10°.
    clip->track("").rotation[1] = AnimationCurve::linear(0.0f, 0.0f, 1.0f, 10.0f);
    animator.addState({"Die", 1.0f, false, clip});
    // Two seconds is many frames, so a count of exactly 1 shows that each message is not repeated
    // per frame.
    world.runFor(2.0f);
    EXPECT_EQ(log.count("Animation on 'Man': no part 'Gone'"), 1);
    EXPECT_EQ(log.count("Animation on 'Man': a track keys the object itself"), 1);
    EXPECT_NEAR(upright(), 0.0f, 1e-3f);
    EXPECT_NEAR(man.transform().eulerAngles().y, 0.0f, 1e-4f);
}

TEST(LegacyClips, AShotKicksTheGunBackAndItSettlesWhenTheClipEnds) {
    engine::World world;
    auto& gun = world.createObject("Gun");
    auto& look = world.createObject("Model", &gun);
    auto& animation = gun.addComponent<engine::Animation>();
    // Set before the first frame, so that the two frames run below leave the gun at rest until
    // play() is called.
    animation.playAutomatically = false;
    auto fire = engine::makeAnimationClip("fire", 0.2f);
    fire->track("Model").position[2] = AnimationCurve({{0.0f, 0.0f}, {0.05f, -0.08f}, {0.2f, 0.0f}});
    fire->track("Model").rotation[0] = AnimationCurve({{0.0f, 0.0f}, {0.05f, -6.0f}, {0.2f, 0.0f}});
    animation.addClip(fire);
    world.runFrames(2);
    EXPECT_FLOAT_EQ(look.transform().localPosition().z, 0.0f);
    animation.play("fire");
    // This reaches the 0.05 s key, where the kick peaks at -0.08. The check asks only for -0.05,
    // so a frame's difference in timing does not matter.
    world.runFor(0.05f);
    EXPECT_LT(look.transform().localPosition().z, -0.05f) << "kicked back";
    // 0.35 s in all, past the 0.2 s clip, so playback has stopped by itself and the part must be
    // back at its rest pose.
    world.runFor(0.3f);
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_NEAR(look.transform().localPosition().z, 0.0f, 1e-5f) << "at rest again";
    EXPECT_NEAR(look.transform().localEulerAngles().x, 0.0f, 1e-3f);
}

}  // namespace
