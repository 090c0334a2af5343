// The music follows the screens without restarting a playing track; button sounds; voice lines.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/world.hpp"
#include "presentation/bg_voice_overs.hpp"
#include "presentation/sound_manager.hpp"
#include "support/log_capture.hpp"

using namespace patrol;
using engine::AudioSource;

namespace {

// Each rig has its own world and clips. The scene callbacks capture its address, so a rig must
// stay where it was built.
struct Rig {
    engine::World world;
    engine::AudioClipPtr menu = engine::makeClip("menu", 120.0f);
    engine::AudioClipPtr game = engine::makeClip("game", 90.0f);
    engine::AudioClipPtr click = engine::makeClip("click", 0.3f);

    Rig() {
        // The first two scenes each build a manager under a different name, so a test can tell
        // which copy survived. The third holds none.
        world.registerScene(0, "First", [this](engine::Scene& s) { addManager(s, "SoundManager"); });
        world.registerScene(1, "Menu & selections",
                            [this](engine::Scene& s) { addManager(s, "SoundManagerCopy"); });
        world.registerScene(2, "Gameplay", [](engine::Scene&) {});
    }
    void addManager(engine::Scene& s, const char* name) {
        auto& o = s.createObject(name);
        auto& music = o.addComponent<AudioSource>();
        music.loop = true;
        // The source does not start by itself, so music that is playing was started by the
        // manager.
        music.playOnAwake = false;
        // The click source is on a child of the manager's object, so it belongs to the same
        // hierarchy.
        auto& clickSource = s.createObject("Click", &o).addComponent<AudioSource>();
        clickSource.playOnAwake = false;
        clickSource.setClip(click);
        auto& sm = o.addComponent<SoundManager>();
        sm.MM = menu;
        sm.GP = game;
        sm.MyaudioSource = &music;
        // Both button sounds share one source, so in this rig a test of either is a test of the
        // same player.
        sm.clickSound = &clickSource;
        sm.NextClickedSound = &clickSource;
    }
    // There must be a manager in the running world, because the result of Instance() is used
    // unchecked.
    AudioSource& player() { return *SoundManager::Instance()->MyaudioSource; }
};

TEST(SoundManager, CreationStartsTheMenuTrackAndLogsItsObject) {
    testing_support::LogCapture log;
    Rig r;
    r.world.loadSceneNow(0);
    EXPECT_TRUE(log.contains("Awake called !SoundManager"));
    ASSERT_NE(SoundManager::Instance(), nullptr);
    EXPECT_EQ(r.player().clip(), r.menu);
    EXPECT_TRUE(r.player().isPlaying());
    EXPECT_FLOAT_EQ(r.player().volume(), 0.6f);
}

TEST(SoundManager, ASecondCopyRemovesItselfAndTheFirstTrackRunsOn) {
    Rig r;
    r.world.loadSceneNow(0);
    SoundManager* first = SoundManager::Instance();
    r.world.runFor(5.0f);
    // The position is noted after five seconds of play. A restart during the scene change would
    // put the track back near zero and fail the last check.
    const float position = r.player().time();
    r.world.loadScene(1);
    // The second scene is loaded on request rather than at once, so frames must run for it to load
    // and for the extra copy to be gone.
    r.world.runFrames(2);
    EXPECT_EQ(SoundManager::Instance(), first);
    EXPECT_EQ(r.world.find("SoundManagerCopy"), nullptr);
    EXPECT_GT(r.player().time(), position) << "the menu track was not restarted";
}

TEST(SoundManager, SwitchingTracksRestartsOnlyWhenTheClipChanges) {
    Rig r;
    r.world.loadSceneNow(0);
    SoundManager& sm = *SoundManager::Instance();
    r.world.runFor(3.0f);
    sm.SSBgSound();  // selection screen: same track, quieter
    EXPECT_FLOAT_EQ(r.player().volume(), 0.5f);
    // Three seconds have been played, and the bound of 2.9 leaves room for frame rounding. A
    // restart would read about 0.
    EXPECT_GT(r.player().time(), 2.9f);
    sm.MMBgSound();
    EXPECT_FLOAT_EQ(r.player().volume(), 0.6f);
    EXPECT_GT(r.player().time(), 2.9f);
    sm.GPBgSound();
    EXPECT_EQ(r.player().clip(), r.game);
    EXPECT_FLOAT_EQ(r.player().volume(), 0.45f);
    // No frame has run since the switch, so the new track must still be at its very beginning.
    EXPECT_LT(r.player().time(), 0.01f);
    sm.MuteBg();
    EXPECT_FLOAT_EQ(r.player().volume(), 0.0f);
    // Muting keeps the clip and only drops the volume. Playing again sets 0.8 and does not return
    // to the 0.45 that the gameplay track had before.
    sm.PlayBg();
    EXPECT_FLOAT_EQ(r.player().volume(), 0.8f);
    EXPECT_EQ(r.player().clip(), r.game);
}

TEST(SoundManager, AfterEverySourceWasSwitchedOffTheNextSwitchIsHeardAgain) {
    Rig r;
    r.world.loadSceneNow(0);
    SoundManager& sm = *SoundManager::Instance();
    // Both sources are disabled directly, behind the manager's back. Switching tracks must enable
    // the music source again, and the click must be playable too.
    r.player().setEnabled(false);
    sm.clickSound->setEnabled(false);
    sm.GPBgSound();
    EXPECT_TRUE(r.player().enabled());
    EXPECT_TRUE(r.player().isPlaying());
    sm.PlayClickSound();
    EXPECT_TRUE(sm.clickSound->isPlaying());
}

TEST(SoundManager, TappingTwiceQuicklyPlaysTheClickOnce) {
    Rig r;
    r.world.loadSceneNow(0);
    SoundManager& sm = *SoundManager::Instance();
    sm.PlayClickSound();
    // The click lasts 0.3 s, so after 0.1 s it is still running when the second tap comes.
    r.world.runFor(0.1f);
    const float t = sm.clickSound->time();
    sm.PlayClickSound();
    // No frame runs between the two readings, so only a restart could change the time.
    EXPECT_FLOAT_EQ(sm.clickSound->time(), t) << "the running click was not restarted";
}

// The members are initialised in the order written, and each reference is taken from the one
// before it, so the order must be kept.
struct Voices {
    engine::World world;
    engine::GameObject& object = world.createObject("Voices");
    AudioSource& source = object.addComponent<AudioSource>();
    BgVoiceOvers& voices = object.addComponent<BgVoiceOvers>();
    Voices() {
        source.playOnAwake = false;
        voices.m_Source = &source;
        // One-second lines leave silence between them, so the test can tell a new line from one
        // that is still playing.
        voices.audioClips = {engine::makeClip("a", 1.0f), engine::makeClip("b", 1.0f)};
    }
};

TEST(SoundManager, EachWorldKeepsItsOwnManager) {
    auto first = std::make_unique<Rig>();
    first->world.loadSceneNow(0);
    SoundManager* firstManager = SoundManager::Instance();
    ASSERT_NE(firstManager, nullptr);
    {
        // Creating a world makes it the running one, and Instance() looks there. The block ends
        // its life before the next case begins.
        engine::World empty;  // the running world now, holding no sound manager
        EXPECT_EQ(SoundManager::Instance(), nullptr) << "another world's manager is not this one's";
    }
    {
        Rig second;  // its first scene holds a manager of its own: that one is kept, not removed
        second.world.loadSceneNow(0);
        // A frame is run so that a manager wrongly taken for a second copy would have had time to
        // remove itself.
        second.world.runFrames(1);
        SoundManager* secondManager = SoundManager::Instance();
        ASSERT_NE(secondManager, nullptr);
        EXPECT_NE(secondManager, firstManager);
        EXPECT_NE(second.world.find("SoundManager"), nullptr);
        EXPECT_TRUE(second.player().isPlaying());
    }
    // The later worlds are gone by now, so the first one is the running world again and its
    // manager must be unchanged.
    EXPECT_EQ(SoundManager::Instance(), firstManager);
}

TEST(BgVoiceOvers, SpeaksFirstAfterFourSecondsThenEveryFive) {
    Voices v;
    v.world.runFor(3.9f);
    EXPECT_FALSE(v.source.isPlaying());
    v.world.runFor(0.2f);
    EXPECT_TRUE(v.source.isPlaying());
    // The clock stands at 5.6 s. The first line began at 4 s and lasted one second, so the source
    // must be silent.
    v.world.runFor(1.5f);
    EXPECT_FALSE(v.source.isPlaying());
    v.world.runFor(3.6f);  // 9.2 s: the second line
    EXPECT_TRUE(v.source.isPlaying());
}

TEST(BgVoiceOvers, SwitchedOffBeforeFourSecondsItNeverSpeaks) {
    Voices v;
    v.world.runFor(2.0f);
    // Only the component is disabled. The object and its source stay on, so the silence comes from
    // the script.
    v.voices.setEnabled(false);
    v.world.runFor(10.0f);
    EXPECT_FALSE(v.source.isPlaying());
    // The empty clip shows that no line was even chosen, which is stronger than the source being
    // silent at this moment.
    EXPECT_EQ(v.source.clip(), nullptr);
}

}  // namespace
