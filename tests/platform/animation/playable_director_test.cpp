// Timeline playback: the play head at the root playable's speed, and the activation tracks it
// drives.
#include <gtest/gtest.h>

#include "platform/animation/playable_director.hpp"
#include "platform/core/world.hpp"

namespace {

struct Timeline {
    engine::World world;
    engine::GameObject& root = world.createObject("Timeline");
    engine::GameObject& first = world.createObject("First", &root);
    engine::GameObject& second = world.createObject("Second", &root);
    engine::PlayableDirector* director = nullptr;

    explicit Timeline(float speed = 1.0f, bool loop = false) {
        root.setActive(false);
        director = &root.addComponent<engine::PlayableDirector>();
        director->duration = 4.0f;
        director->loop = loop;
        director->setSpeed(speed);
        director->tracks.push_back({&first, {{0.0, 1.0}, {3.0, 3.5}}});
        director->tracks.push_back({&second, {{1.0, 1e9}}});
    }
};

TEST(PlayableDirector, TracksSwitchTheirObjectsAtTheirClipsEdgesFromTheFirstFrame) {
    Timeline t;
    t.root.setActive(true);
    // Applied as playback starts: the second object, active in the scene data, is off at once.
    EXPECT_TRUE(t.first.activeSelf());
    EXPECT_FALSE(t.second.activeSelf());
    const struct {
        float until;
        bool first, second;
    } cases[] = {{0.9f, true, false}, {1.1f, false, true}, {3.2f, true, true}, {3.6f, false, true}};
    for (const auto& c : cases) {
        t.world.runFor(c.until - static_cast<float>(t.director->time()));
        SCOPED_TRACE(c.until);
        EXPECT_EQ(t.first.activeSelf(), c.first);
        EXPECT_EQ(t.second.activeSelf(), c.second);
    }
    // Held at the end: the clip that runs past it keeps its object on.
    t.world.runFor(2.0f);
    EXPECT_FALSE(t.director->isPlaying());
    EXPECT_TRUE(t.director->reachedEnd());
    EXPECT_TRUE(t.second.activeSelf());
    EXPECT_FALSE(t.first.activeSelf());
}

TEST(PlayableDirector, TheSpeedMovesTheCutsAndALoopStartsTheTracksAgain) {
    Timeline t(2.0f, true);
    t.root.setActive(true);
    t.world.runFor(0.6f);  // 1.2 timeline seconds
    EXPECT_FALSE(t.first.activeSelf());
    EXPECT_TRUE(t.second.activeSelf());
    t.world.runFor(1.6f);  // 4.4: wrapped to 0.4
    EXPECT_TRUE(t.director->isPlaying());
    EXPECT_TRUE(t.first.activeSelf());
    EXPECT_FALSE(t.second.activeSelf());
}

TEST(PlayableDirector, ATrackWhoseObjectIsGoneIsSkipped) {
    Timeline t;
    t.world.destroy(t.first);
    t.world.runFor(0.02f);  // gone at the end of the frame
    t.root.setActive(true);
    t.world.runFor(1.5f);
    EXPECT_TRUE(t.second.activeSelf());
}

}  // namespace
