/*
 * Drives the on-foot player through scripted input and checks jumping, crouching, running, sounds,
 * health and falls. Each test builds its own player and world, usually lets him settle on the
 * ground, sets an input or a field, steps the frames and compares the controller's state with the
 * outcome. Rules with several cases run from tables of parameters. The game status, the hit event
 * and the time scale outlive a single world, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "combat/messages.hpp"
#include "missions/level_manager.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/image.hpp"
#include "support/case_name.hpp"
#include "support/game/on_foot_player.hpp"
#include "support/log_capture.hpp"

using engine::Vector3;
using game_fixture::box;
using game_fixture::OnFootPlayer;

namespace {

/// The game times at which jumps start and the last airborne frame before each, while Jump is held.
struct JumpLog {
    // Both lists grow together, so entry i of one belongs to entry i of the other. An airborne
    // time of -1 means that no airborne frame was seen before that jump.
    std::vector<float> starts;
    std::vector<float> lastAirborneBefore;
};

// A jump is taken to start on the frame where the weapon animator's jump flag turns from false to
// true, so a flag that stays up over several frames counts once.
JumpLog holdJump(OnFootPlayer& p, float seconds) {
    JumpLog log;
    float lastAirborne = -1.0f;
    bool wasJumping = false;
    p.input->hold("Jump", seconds);
    const int frames = static_cast<int>(seconds * 60.0f);
    for (int i = 0; i < frames; ++i) {
        p.frames(1);
        const bool jumping = p.weaponAnimator->getBool("jump");
        if (jumping && !wasJumping) {
            log.starts.push_back(p.time());
            log.lastAirborneBefore.push_back(lastAirborne);
        }
        wasJumping = jumping;
        // This is updated after the start has been logged. In the other order the first airborne
        // frame of a jump would be taken for the last one before it, and the measured interval
        // would shrink to nothing.
        if (!p.cc->isGrounded()) lastAirborne = p.time();
    }
    return log;
}

}  // namespace

// Holding the button for 8 s gives several jumps. Each must start at least 1.5 s after the last
// airborne frame before it and at most 0.05 s later than that, which is three frames of slack;
// 1e-3 absorbs the rounding of the float times.
TEST(PlayerJump, KeepsTheIntervalAfterEveryJumpAndAfterTheLastAirborneFrame) {
    OnFootPlayer p;
    p.pc->jumpHeight = 6.0f;
    const JumpLog log = holdJump(p, 8.0f);
    ASSERT_GE(log.starts.size(), 3u) << "holding Jump keeps jumping";
    // The capsule reports no ground before its first move, so the first frame is airborne too.
    EXPECT_GT(log.starts.front(), 1.2f) << "never before the first jump time";
    for (size_t i = 0; i < log.starts.size(); ++i) {
        if (i > 0) {
            EXPECT_GE(log.starts[i] - log.starts[i - 1], 1.5f) << "jump " << i;
        }
        EXPECT_GE(log.starts[i] - log.lastAirborneBefore[i], 1.5f - 1e-3f)
            << "jump " << i << " counts the interval from the last airborne frame";
        EXPECT_LT(log.starts[i] - log.lastAirborneBefore[i], 1.5f + 0.05f) << "and not longer";
    }
}

TEST(PlayerJump, NeverStartsInTheAir) {
    OnFootPlayer p(game_fixture::walking({0, 30, 0}));
    p.input->hold("Jump", 10.0f);
    float peak = p.position().y;
    for (int i = 0; i < 60; ++i) {
        p.frames(1);
        if (p.time() > 1.3f) {
            ASSERT_FALSE(p.cc->isGrounded()) << "still falling";
            EXPECT_LE(p.position().y, peak + 1e-4f) << "falling, never lifted by a jump";
        }
        // Despite its name this holds the lowest height so far, so the comparison above it asks
        // that no frame be higher than any earlier one.
        peak = std::min(peak, p.position().y);
    }
}

// jumpHeight acts as the take-off speed, not as a height: 5 m/s against a gravity of 20 lifts him
// about 0.6 m. The flight takes 2 * 5 / 20 = 0.5 s, so the 90 frames leave a full second for the
// landing checked at the end.
TEST(PlayerJump, GivesTheJumpSpeedAndFallsBackUnderItsOwnGravity) {
    OnFootPlayer p;
    p.pc->jumpHeight = 5.0f;
    p.pc->gravity = 20.0f;
    // The wait has to outlast the 1.5 s interval that follows the last airborne frame, or the
    // short press below would come too early and be ignored.
    p.run(2.0f);
    const float ground = p.position().y;
    p.input->hold("Jump", 0.05f);
    float top = ground;
    for (int i = 0; i < 90; ++i) {
        p.frames(1);
        top = std::max(top, p.position().y);
    }
    // v^2 / 2g = 25 / 40; a frame-stepped arc lands a little short of that.
    EXPECT_NEAR(top - ground, 0.625f, 0.1f);
    EXPECT_TRUE(p.cc->isGrounded());
    EXPECT_NEAR(p.position().y, ground, 0.05f);
}

// --- Crouching ------------------------------------------------------------------------------

struct CrouchCase {
    const char* name;
    float ceiling;  // height of the underside of a slab over the player; 0 for none
    bool startCrouched;
    bool crouchedAfterPress;
};

// Gives the capsule its crouched shape directly, for tests that begin in that stance. The centre
// goes to half the height so that the feet stay on the ground.
void crouchCapsule(OnFootPlayer& p) {
    p.cc->setHeight(p.pc->crouchHeight);
    p.cc->setCenter({0, p.pc->crouchHeight * 0.5f, 0});
}

class PlayerCrouch : public ::testing::TestWithParam<CrouchCase> {};

TEST_P(PlayerCrouch, TogglesOnlyWithRoomAbove) {
    const CrouchCase& c = GetParam();
    OnFootPlayer p;
    // The slab is 1 m thick, so its centre lies half a metre above the wanted underside: a ceiling
    // of 2.1 means a centre at 2.6.
    if (c.ceiling > 0.0f) box(p.world, "Slab", {0, c.ceiling + 0.5f, 0}, {10, 1, 10});
    p.pc->crouching = c.startCrouched;
    if (c.startCrouched) crouchCapsule(p);
    p.run(0.5f);
    ASSERT_TRUE(p.cc->isGrounded());
    EXPECT_FLOAT_EQ(p.cc->height(), c.startCrouched ? p.pc->crouchHeight : p.pc->normalHeight);
    p.input->press("Crouch");
    // The camera gets 1.5 s to reach the height of the new stance and is compared within 5 cm,
    // while the capsule's height has to match exactly.
    p.run(1.5f);
    EXPECT_EQ(p.pc->crouching, c.crouchedAfterPress);
    EXPECT_FLOAT_EQ(p.cc->height(), c.crouchedAfterPress ? p.pc->crouchHeight : p.pc->normalHeight);
    EXPECT_NEAR(p.camera->transform().localPosition().y,
                c.crouchedAfterPress ? p.pc->cameralowposition : p.pc->camerahighposition, 0.05f)
        << "the camera follows the stance";
}

// Headroom counts in both directions: a slab at 2.1 m keeps a standing player from crouching, one
// at 1.5 m keeps a crouched player down, and one at 2.4 m lets him rise.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerCrouch,
                         ::testing::Values(CrouchCase{"CrouchesInTheOpen", 0.0f, false, true},
                                           CrouchCase{"StandsUpInTheOpen", 0.0f, true, false},
                                           CrouchCase{"DoesNotCrouchUnderACeilingWithinReach", 2.1f, false,
                                                      false},
                                           CrouchCase{"DoesNotStandUpUnderALowCeiling", 1.5f, true, true},
                                           CrouchCase{"StandsUpUnderAHighCeiling", 2.4f, true, false}),
                         testing_support::caseName<CrouchCase>);

TEST(PlayerCrouch, DoesNotStandUpWhereTheRimOfTheCapsuleMeetsALedge) {
    // The ray from the feet passes beside the ledge; the standing capsule would not fit.
    OnFootPlayer p;
    box(p.world, "Ledge", {0.7f, 2.0f, 0}, {1, 1, 10});  // underside 1.5 up, edge 0.2 from the axis
    p.pc->crouching = true;
    crouchCapsule(p);
    p.run(0.5f);
    // If the ledge had pushed the player aside while he settled, the capsule might fit beside it
    // and the check below would show nothing, so his place is confirmed first.
    ASSERT_NEAR(p.position().x, 0.0f, 1e-3f);
    p.input->press("Crouch");
    p.run(0.5f);
    EXPECT_TRUE(p.pc->crouching);
}

// The 2 s wait lets the interval before a first jump pass. The jump itself then ends the crouch
// within two frames, without the crouch button being pressed.
TEST(PlayerCrouch, JumpingWhileCrouchedStandsUpWhereThereIsRoom) {
    OnFootPlayer p;
    p.pc->crouching = true;
    p.run(2.0f);
    p.input->hold("Jump", 0.05f);
    p.frames(2);
    EXPECT_FALSE(p.pc->crouching);
}

// --- Running ---------------------------------------------------------------------------------

struct RunCase {
    const char* name;
    float horizontal, vertical;
    bool crouched;
    bool runs;
};

class PlayerRun : public ::testing::TestWithParam<RunCase> {};

// Fire2 is the run button here and is held in all cases, so what differs is the direction and the
// stance. The distance is measured over the first second, and the running flag and speed are read
// after another one.
TEST_P(PlayerRun, RunsOnlyForwardAndStanding) {
    const RunCase& c = GetParam();
    OnFootPlayer p;
    p.pc->crouching = c.crouched;
    p.run(0.3f);
    p.input->hold("Fire2", 3.0f);
    p.input->setAxis("Horizontal", c.horizontal);
    p.input->setAxis("Vertical", c.vertical);
    const Vector3 from = p.position();
    p.run(1.0f);
    const Vector3 to = p.position();
    p.run(1.0f);
    EXPECT_EQ(p.pc->running, c.runs);
    // Crouching matters just where he does not run: the speed is then the crouching one, and
    // otherwise the normal one.
    const float expected = c.runs ? p.pc->runspeed : (c.crouched ? p.pc->crouchspeed : p.pc->normalspeed);
    EXPECT_FLOAT_EQ(p.pc->currentSpeed(), expected);
    // Height is left out so that settling on the ground does not count as distance. In the
    // diagonal case the 15 % margin also shows that two full axes do not add up, since that would
    // give 1.41 times the speed.
    const float travelled = Vector3{to.x - from.x, 0, to.z - from.z}.magnitude();
    EXPECT_NEAR(travelled, expected, expected * 0.15f) << "metres in one second";
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerRun,
                         ::testing::Values(RunCase{"Forward", 0, 1, false, true},
                                           RunCase{"ForwardAndSideways", 1, 1, false, true},
                                           RunCase{"Backwards", 0, -1, false, false},
                                           RunCase{"Sideways", 1, 0, false, false},
                                           RunCase{"ForwardCrouched", 0, 1, true, false}),
                         testing_support::caseName<RunCase>);

TEST(PlayerMove, FollowsTheCameraHeadingAndIgnoresInputWhenTold) {
    OnFootPlayer p;
    // With the camera turned by 90 degrees, forward on the stick must move him along x and leave z
    // alone. The downward tilt must not turn into movement into the ground.
    p.camera->transform().setLocalEulerAngles({20, 90, 0});  // looking along +x, tilted down
    p.run(0.3f);
    p.input->setAxis("Vertical", 1.0f);
    const Vector3 from = p.position();
    p.run(1.0f);
    EXPECT_NEAR(p.position().x - from.x, 4.0f, 0.5f);
    EXPECT_NEAR(p.position().z - from.z, 0.0f, 0.05f);
    p.pc->respondstoInput = false;
    // The stick is still pushed forward at this point. One frame passes before the position is
    // taken, so that any last step of the old movement is not held against him.
    p.frames(1);
    const Vector3 held = p.position();
    p.run(0.5f);
    EXPECT_NEAR(Vector3::distance(p.position(), held), 0.0f, 0.01f);
}

// --- Sounds ----------------------------------------------------------------------------------

TEST(PlayerSounds, FootstepsLoopTheWalkClipAndPauseWhenStill) {
    OnFootPlayer p;
    p.pc->walkloop = engine::makeClip("walk", 1.0f);
    p.pc->runloop = engine::makeClip("run", 1.0f);
    p.run(0.3f);
    p.input->setAxis("Vertical", 1.0f);
    p.run(0.5f);
    EXPECT_EQ(p.loop->clip(), p.pc->walkloop);
    EXPECT_TRUE(p.loop->isPlaying());
    EXPECT_TRUE(p.loop->loop);
    // The clip lasts 1 s and has played for about half of it, so three more frames cannot wrap
    // round to its start. A larger time therefore means that playback simply went on.
    const float t = p.loop->time();
    p.frames(3);
    EXPECT_GT(p.loop->time(), t) << "the loop is not restarted every frame";
    p.input->hold("Fire2", 2.0f);
    p.run(0.5f);
    EXPECT_EQ(p.loop->clip(), p.pc->runloop);
    p.input->release("Fire2");
    p.input->setAxis("Vertical", 0.0f);
    p.run(0.5f);
    EXPECT_FALSE(p.loop->isPlaying());
}

// The controller has to leave a source alone once it is switched off, both while he walks and when
// he stops, since pausing could touch it as well as playing.
TEST(PlayerSounds, FootstepsStaySilentOnceTheLevelsEndSwitchesTheSourcesOff) {
    OnFootPlayer p;
    p.pc->walkloop = engine::makeClip("walk", 1.0f);
    p.run(0.3f);
    p.input->setAxis("Vertical", 1.0f);
    p.run(0.3f);
    ASSERT_TRUE(p.loop->isPlaying());
    // As at a win or a loss: every source is switched off while the player may still be moving.
    p.loop->setEnabled(false);
    // This capture starts after the switch-off, so it holds just the messages of the steps that
    // follow.
    testing_support::LogCapture log;
    p.run(1.0f);
    p.input->setAxis("Vertical", 0.0f);
    p.run(0.3f);
    EXPECT_FALSE(log.contains("disabled audio source"));
}

struct HurtCase {
    const char* name;
    int clips;
    bool footsteps;
    float health;
    bool plays;
};

class PlayerHurtSound : public ::testing::TestWithParam<HurtCase> {};

// No frame runs between starting the footstep loop by hand and the hit, so the controller gets no
// chance to pause a loop that does not match his standing still.
TEST_P(PlayerHurtSound, PlaysOnlyWhenQuietAndAlive) {
    const HurtCase& c = GetParam();
    OnFootPlayer p;
    for (int i = 0; i < c.clips; ++i)
        p.pc->hurtsounds.push_back(engine::makeClip("hurt" + std::to_string(i), 0.5f));
    const auto before = p.pc->hurtsounds;
    p.frames(2);
    if (c.footsteps) {
        p.loop->setClip(engine::makeClip("walk", 1.0f));
        p.loop->loop = true;
        p.loop->play();
    }
    p.pc->hitpoints = c.health;
    p.pc->Damage(10.0f);
    EXPECT_EQ(p.shots->oneShotCount(), c.plays ? 1 : 0);
    if (c.plays) {
        // Entry 0 serves as the memory of what was played last: the chosen clip is moved there,
        // and the next choice is made from the other entries. With a single clip there is nothing
        // left to choose, so no sound plays.
        EXPECT_NE(p.pc->hurtsounds[0], before[0]) << "the played clip moved to entry 0";
    } else {
        EXPECT_EQ(p.pc->hurtsounds, before);
    }
    // The hit always costs its points, with or without a sound. For the sound the health before
    // the hit counts: from 0 he drops to -10 and is still heard, while from -5 he is not.
    EXPECT_FLOAT_EQ(p.pc->hitpoints, c.health - 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerHurtSound,
                         ::testing::Values(HurtCase{"Quiet", 3, false, 900, true},
                                           HurtCase{"AtZeroHealth", 3, false, 0, true},
                                           HurtCase{"WhileFootstepsPlay", 3, true, 900, false},
                                           HurtCase{"BelowZeroHealth", 3, false, -5, false},
                                           HurtCase{"OneClipLeavesNothingToChoose", 1, false, 900, false}),
                         testing_support::caseName<HurtCase>);

TEST(PlayerHurtSound, NeverRepeatsTheLastClipAndNeverPicksEntryZero) {
    OnFootPlayer p;
    for (int i = 0; i < 3; ++i)
        p.pc->hurtsounds.push_back(engine::makeClip("hurt" + std::to_string(i), 0.5f));
    p.frames(2);
    // At this size a float cannot even show the loss of 1 point, so 40 hits leave him alive and
    // the sound is never held back for lack of health.
    p.pc->hitpoints = 1e9f;
    std::vector<engine::AudioClipPtr> played;
    for (int i = 0; i < 40; ++i) {
        const engine::AudioClipPtr last = p.pc->hurtsounds[0];
        p.pc->Damage(1.0f);
        played.push_back(p.pc->hurtsounds[0]);
        EXPECT_NE(played.back(), last) << "hit " << i;
    }
    // Both other clips come up over 40 hits.
    for (const auto& clip : p.pc->hurtsounds)
        EXPECT_NE(std::find(played.begin(), played.end(), clip), played.end()) << clip->name();
    // The accepted pitch runs from 0.9 to 1.0, with 0.001 to spare for rounding.
    EXPECT_NEAR(p.shots->pitch(), 0.95f, 0.051f);
}

// --- Health and death ------------------------------------------------------------------------

struct Recoil final : engine::Behaviour {
    // Keeps the amounts in the order they arrive, so a test can check both how many kicks came and
    // how strong each was.
    std::vector<float> kicks;
    void dorecoil(float amount) { kicks.push_back(amount); }
    const engine::MessageTable* messageTable() const override {
        static const engine::MessageTable table =
            engine::MessageTable::of<Recoil>({{patrol::kDoRecoil, &Recoil::dorecoil}});
        return &table;
    }
};

// Follows the damage from the message through the health bar, the camera's recoil and the hit
// event to the death one frame later. Reaching zero does not end the level at once: the loss, the
// corpse and the removal of the player come in the next frame, and just one time.
TEST(PlayerHealth, ThreeHitsOf300KillOnTheNextFrameAndFailTheLevelOnce) {
    OnFootPlayer p;
    auto& controller = p.world.createObject("LevelManager");
    auto& lm = controller.addComponent<patrol::LevelManager>();
    auto& bar = p.world.createObject("HealthBar").addComponent<engine::Image>();
    lm.Game_Elements.healthBar = &bar;
    auto& recoil = p.camera->addComponent<Recoil>();
    int corpses = 0;
    p.pc->Deadplayer = [&](engine::Scene& s) -> engine::GameObject& {
        ++corpses;
        return s.createObject("Corpse");
    };
    std::vector<float> heard;
    // The event is static and outlives this world, and the listener writes to a local vector, so
    // it has to be unsubscribed before the test returns.
    const int listener = patrol::playercontroller::OnHit().subscribe([&](float h) { heard.push_back(h); });
    p.run(0.5f);
    const Vector3 at = p.position();

    engine::GameObject* hitCollider = p.character;
    for (int i = 0; i < 3; ++i) {
        // As a gun or an explosion delivers it: upwards from the collider that was hit.
        hitCollider->transform().sendMessageUpwards(patrol::kDamage, 300.0f);
        EXPECT_NEAR(bar.fillAmount(), (900.0f - 300.0f * static_cast<float>(i + 1)) / 900.0f, 1e-5f);
    }
    EXPECT_EQ(recoil.kicks, (std::vector<float>{100.0f, 100.0f, 100.0f}));
    // Listeners hear the health that is left in units of a hundred: 600 points arrive as 6, 300 as
    // 3 and none as 0.
    EXPECT_EQ(heard, (std::vector<float>{6.0f, 3.0f, 0.0f}));
    EXPECT_FALSE(patrol::GameManager::Instance().isLost()) << "death waits for the next frame";
    // This takes the health to -50, which would give a negative fill if the bar did not stop at
    // zero. It comes after the lists of kicks and heard values are compared, so it does not
    // disturb them.
    p.pc->Damage(50.0f);  // hits keep coming until the frame runs
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.0f) << "never a negative fill";

    engine::Ref<engine::GameObject> player(p.character);
    // Clearing here means that the messages counted below begin with the frame of the death.
    p.log.clear();
    p.frames(1);
    EXPECT_TRUE(patrol::GameManager::Instance().isLost());
    EXPECT_EQ(p.log.count("LeveleManager_OnLevelCheck_Event_Called"), 1);
    EXPECT_EQ(corpses, 1);
    EXPECT_EQ(player.get(), nullptr) << "the player object is gone";
    engine::GameObject* corpse = p.world.find("Corpse");
    ASSERT_NE(corpse, nullptr);
    // The corpse appears 0.14 m above the spot where he stood, so the position was noted before
    // the player object was destroyed.
    EXPECT_NEAR(corpse->transform().position().y, at.y + 0.14f, 1e-4f);
    p.run(1.0f);
    EXPECT_EQ(p.log.count("LeveleManager_OnLevelCheck_Event_Called"), 1) << "once";
    EXPECT_EQ(corpses, 1);
    patrol::playercontroller::OnHit().unsubscribe(listener);
    patrol::GameManager::Instance().GameStatus.reset();
}

// AddHealth simply adds, 900 + 200 = 1100, with no upper limit. Regeneration, switched on through
// the testing flag, gives 100 points a second and needs half a second from 850. It stops once 900
// is reached, so the last frame can overshoot by up to 100 / 60, about 1.67 points.
TEST(PlayerHealth, AddHealthHasNoLimitAndRegenerationStopsAtFullHealth) {
    OnFootPlayer p;
    p.pc->AddHealth(200);
    EXPECT_FLOAT_EQ(p.pc->hitpoints, 1100.0f);
    p.pc->hitpoints = 850.0f;
    p.pc->testing = true;
    p.run(1.0f);
    EXPECT_GE(p.pc->hitpoints, 900.0f);
    EXPECT_LT(p.pc->hitpoints, 900.0f + 100.0f / 60.0f + 1e-3f) << "it may end slightly above 900";
}

TEST(PlayerSounds, APauseIsNotALanding) {
    OnFootPlayer p;
    p.pc->landclip = engine::makeClip("land", 0.4f);
    p.pc->jumpclip = engine::makeClip("jump", 0.4f);
    p.run(2.0f);
    ASSERT_TRUE(p.cc->isGrounded());
    ASSERT_EQ(p.shots->oneShotCount(), 0);
    // With the time scale at zero the frames still run but no game time passes. The controller
    // must not take the capsule's standstill for leaving the ground, or the first frames after the
    // pause would sound like a landing.
    engine::Time::setTimeScale(0.0f);
    p.frames(10);
    // The scale is global, so it has to return to 1 both for the frames below and for the tests
    // that run later.
    engine::Time::setTimeScale(1.0f);
    p.frames(3);
    EXPECT_EQ(p.shots->oneShotCount(), 0) << "neither a jump-off nor a landing sound";
    EXPECT_TRUE(p.cc->isGrounded());
}

// The player's camera is switched off so that the other one, with the same tag, becomes the main
// camera. A controller that moved whichever camera is the main one would drag it from 12 m down to
// head height.
TEST(PlayerMove, TheStanceMovesOnlyThePlayersOwnCamera) {
    OnFootPlayer p;
    p.run(0.5f);
    // Another camera becomes the main one (a cut-scene's): it keeps its height.
    p.camera->setActive(false);
    auto& other = p.world.createObject("CutSceneCamera");
    other.setTag("MainCamera");
    other.transform().setLocalPosition({0, 12, 0});
    other.addComponent<engine::Camera>();
    p.run(1.0f);
    EXPECT_FLOAT_EQ(other.transform().localPosition().y, 12.0f);
}

// --- Falls -----------------------------------------------------------------------------------
TEST(PlayerFall, ALongFallHurtsByTheMetreBeyondASafeDrop) {
    struct Case {
        float from;
        float lost;  // hit points, roughly
    } cases[] = {{0.05f, 0.0f}, {3.0f, 0.0f}, {10.0f, 300.0f}, {14.0f, 500.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        OnFootPlayer p(game_fixture::walking({0, c.from, 0}));
        const float before = p.pc->hitpoints;
        p.run(3.0f);
        // Damage comes with the landing, so the fall must be over before the points are compared.
        EXPECT_TRUE(p.cc->isGrounded());
        EXPECT_NEAR(before - p.pc->hitpoints, c.lost, 30.0f);
    }
    // A jump on flat ground is free.
    OnFootPlayer p;
    p.run(1.0f);
    const float before = p.pc->hitpoints;
    p.input->hold("Jump", 0.05f);
    p.run(2.0f);
    // Exact equality is right here, because a jump on flat ground must not subtract anything at
    // all.
    EXPECT_EQ(p.pc->hitpoints, before);
}
