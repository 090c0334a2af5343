/*
 * Checks the playback state that sources keep as the world runs, with no audio output attached.
 * Clips here have just a name and a length, so elapsed time alone decides when they end. A typical
 * test sets clip and flags, calls play(), runs the world for some seconds and reads isPlaying()
 * and time(), with a margin around the clip's end for the frame steps. One-shots are counted apart
 * from the main clip, and those of a destroyed object pass to the AudioSystem's looseShots list.
 */
#include <gtest/gtest.h>

#include "../../support/log_capture.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"

namespace {

using engine::AudioListener;
using engine::AudioSource;
using engine::makeClip;

// The world comes first because the source is created in it. Its object is active and its
// component enabled, so play() works at once.
struct AudioFixture : ::testing::Test {
    engine::World world;
    AudioSource& source = world.createObject("Speaker").addComponent<AudioSource>();
    engine::AudioClipPtr twoSeconds = makeClip("Siren", 2.0f);
};

TEST_F(AudioFixture, ANonLoopingSourceStopsWhenItsClipEnds) {
    source.setClip(twoSeconds);
    source.play();
    world.runFor(1.0f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 1.0f, 1e-3f);
    // 1.95 s of a 2 s clip, so still playing. The next step goes to 2.05 s, past the end, where
    // the position also returns to 0.
    world.runFor(0.95f);
    EXPECT_TRUE(source.isPlaying());
    world.runFor(0.1f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

TEST_F(AudioFixture, PitchScalesHowLongTheClipPlays) {
    struct Case {
        float pitch;
        float stillPlayingAt;
        float endedBy;
    };
    // Playing time is length divided by pitch: 2 / 2 = 1 s, 2 / 0.5 = 4 s and 2 / 1 = 2 s, each
    // checked shortly before and after. The same source is reused, so every play() must start from
    // the beginning.
    for (const Case c : {Case{2.0f, 0.95f, 1.05f}, Case{0.5f, 3.9f, 4.1f}, Case{1.0f, 1.9f, 2.1f}}) {
        SCOPED_TRACE(c.pitch);
        source.setClip(twoSeconds);
        source.setPitch(c.pitch);
        source.play();
        world.runFor(c.stillPlayingAt);
        EXPECT_TRUE(source.isPlaying());
        world.runFor(c.endedBy - c.stillPlayingAt);
        EXPECT_FALSE(source.isPlaying());
    }
}

TEST_F(AudioFixture, ALoopingSourceKeepsPlayingAndWrapsItsPosition) {
    source.setClip(twoSeconds);
    source.loop = true;
    source.play();
    world.runFor(5.0f);
    EXPECT_TRUE(source.isPlaying());
    // 5 s into a 2 s loop is two full rounds and 1 s of the third.
    EXPECT_NEAR(source.time(), 1.0f, 1e-2f);
}

TEST_F(AudioFixture, TheListenerPauseHoldsEverySourceThatDoesNotIgnoreIt) {
    auto& menuClick = world.createObject("Click").addComponent<AudioSource>();
    menuClick.ignoreListenerPause = true;
    menuClick.setClip(makeClip("Click", 0.5f));
    source.setClip(twoSeconds);
    source.play();
    world.runFor(1.0f);

    AudioListener::setPaused(true);
    EXPECT_TRUE(AudioListener::paused());
    menuClick.play();
    // Far longer than either clip, so a source that was not held would have ended.
    world.runFor(10.0f);
    EXPECT_TRUE(source.isPlaying()) << "a paused listener holds the clip where it was";
    EXPECT_NEAR(source.time(), 1.0f, 1e-3f);
    EXPECT_FALSE(menuClick.isPlaying()) << "it ignores the pause and ran to its end";

    AudioListener::setPaused(false);
    // The clip goes on from 1.0 s, so 1.1 s more takes it past its 2 s end.
    world.runFor(1.1f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioFixture, PausingTheSourceHoldsItAndUnpausingResumes) {
    source.setClip(twoSeconds);
    source.play();
    world.runFor(0.5f);
    source.pause();
    // A paused source does not count as playing but keeps its position, which is how unPause() can
    // go on from 0.5 s.
    EXPECT_FALSE(source.isPlaying());
    world.runFor(5.0f);
    source.unPause();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5f, 1e-3f);
}

TEST_F(AudioFixture, GameTimeDrivesPlaybackUnlessTheSourceIgnoresTheTimeScale) {
    auto& ui = world.createObject("UI").addComponent<AudioSource>();
    ui.ignoreTimeScale = true;
    ui.setClip(twoSeconds);
    source.setClip(twoSeconds);
    source.play();
    ui.play();
    // At scale 0 game time stands still while runFor still passes 3 s of unscaled time, enough for
    // the 2 s clip on the source that ignores the scale.
    engine::Time::setTimeScale(0.0f);
    world.runFor(3.0f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FALSE(ui.isPlaying());
}

TEST_F(AudioFixture, OneShotsPlayOverTheClipAndCountAsPlaying) {
    // No clip is set on the source, so isPlaying() is true here because of the one-shot alone.
    source.playOneShot(makeClip("Empty", 0.25f), 0.5f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.oneShotCount(), 1);
    world.runFor(0.3f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.oneShotCount(), 0);
}

// A pickup's sound or an enemy's last cry is started on an object destroyed the same frame: it
// plays out where the object was. Switching the object off, or leaving the scene, still cuts it.
TEST_F(AudioFixture, AOneShotOutlivesItsDestroyedObjectButNotASceneChange) {
    auto& system = world.service<engine::AudioSystem>();
    source.transform().setPosition({4.0f, 0.0f, 2.0f});
    source.spatial = true;
    source.setVolume(0.5f);
    source.setClip(twoSeconds);
    // The looping clip is there to show that it is cut with its object; otherwise it would play on
    // for ever.
    source.loop = true;
    source.play();
    source.playOneShot(makeClip("Pickup", 0.5f), 0.8f);
    world.destroy(source.gameObject());
    world.runFrames(1);
    ASSERT_EQ(system.looseShots().size(), 1u) << "the one-shot, not the looping clip";
    // The reference is read before the world runs again, because the list drops the shot once it
    // has ended.
    const engine::LooseShot& shot = system.looseShots().front();
    EXPECT_EQ(shot.clip->name(), "Pickup");
    // The source's volume and the shot's own scale are multiplied: 0.5 × 0.8 = 0.4. Position and
    // spatial setting are carried over in the same way, since the source is gone.
    EXPECT_FLOAT_EQ(shot.gain, 0.4f);
    EXPECT_TRUE(shot.spatial);
    EXPECT_FLOAT_EQ(shot.position.x, 4.0f);
    // About 0.32 s into a 0.5 s shot; the same step again makes about 0.62 s and ends it.
    world.runFor(0.3f);
    EXPECT_EQ(system.looseShots().size(), 1u) << "still playing";
    world.runFor(0.3f);
    EXPECT_TRUE(system.looseShots().empty()) << "over when the clip ends";

    auto& other = world.createObject("Crate").addComponent<AudioSource>();
    other.playOneShot(makeClip("Knock", 0.5f));
    // Switching off stops the one-shot at once, so the destroy that follows has nothing left to
    // hand over.
    other.gameObject().setActive(false);
    world.destroy(other.gameObject());
    world.runFrames(1);
    EXPECT_TRUE(system.looseShots().empty()) << "switched off first: it was already stopped";

    world.registerScene(0, "Next", [](engine::Scene&) {});
    world.loadSceneNow(0);
    auto& leaving = world.createObject("Door").addComponent<AudioSource>();
    leaving.playOneShot(makeClip("Slam", 0.5f));
    // Loading the same scene again also counts as a change: "Door" goes away with its scene, and
    // unlike with destroy() its shot is not kept.
    world.loadSceneNow(0);
    EXPECT_TRUE(system.looseShots().empty()) << "a scene change cuts it";
}

TEST_F(AudioFixture, ADisabledSourceDoesNotPlayAndSwitchingOffStopsIt) {
    testing_support::LogCapture log;
    source.setClip(twoSeconds);
    source.play();
    source.setEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    // Playing while disabled is refused with a log message and does not throw or wait for the
    // source to be enabled.
    source.play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(log.contains("Can not play a disabled audio source"));
}

TEST_F(AudioFixture, PlayOnAwakePlaysWhenTheSourceIsSwitchedOnAgain) {
    source.setClip(twoSeconds);
    source.setEnabled(false);
    source.setEnabled(true);
    // No play() was called: enabling the source starts it because playOnAwake is on by default.
    // With the flag off, the same steps leave it silent.
    EXPECT_TRUE(source.isPlaying());
    source.playOnAwake = false;
    source.setEnabled(false);
    source.setEnabled(true);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioFixture, AClipOfAnInvalidLengthIsReportedAndPlaysForNoTime) {
    testing_support::LogCapture log;
    // The bad length is reported when the clip is made, and a usable clip still comes back.
    // Playing it ends within the first frame instead of running for ever.
    auto bad = makeClip("Broken", -3.0f);
    EXPECT_TRUE(log.contains("AudioClip 'Broken'"));
    source.setClip(bad);
    source.play();
    world.runFrames(1);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
